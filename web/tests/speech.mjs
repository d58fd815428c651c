// SPDX-License-Identifier: MIT
// A desktop of its own for a screen reader: a virtual X display, a session bus, the accessibility
// bus, a window manager and Orca, whose speech goes through speech-dispatcher to a file, one line
// per utterance as it would be spoken. Orca keeps its settings in a home made for the session, so
// a root login's own settings, if any, are never read or changed.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

const atspiLauncher = '/usr/libexec/at-spi-bus-launcher';
const genericModule = '/usr/lib/speech-dispatcher-modules/sd_generic';

// Why a session cannot be had here, or null.
export function missing() {
    for (const tool of ['Xvfb', 'dbus-daemon', 'openbox', 'orca', 'xdotool', 'speech-dispatcher'])
        if (spawnSync('sh', ['-c', `command -v ${tool}`]).status !== 0) return `${tool} is missing`;
    for (const file of [atspiLauncher, genericModule]) if (!existsSync(file)) return `${file} is missing`;
    return null;
}

// Waits for check() to return something other than undefined/false, polling.
export async function until(check, what, timeout = 10_000) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await sleep(50);
    }
}

// Orca as a student would have it, less what makes a transcript hard to compare: it does not read
// a page aloud on its own when the page loads, echo keys, or name punctuation marks.
const orcaSettings = {
    sayAllOnLoad: false,
    pageSummaryOnLoad: false,
    enableKeyEcho: false,
    enableEchoByCharacter: false,
    enableEchoByWord: false,
    verbalizePunctuationStyle: 3,
};

export class Session {
    // language: 'en' or 'ja', Orca's own language.
    static async start(language) {
        const session = new Session();
        try {
            await session.begin(language);
        } catch (error) {
            session.stop();
            throw error;
        }
        return session;
    }

    constructor() {
        this.dir = mkdtempSync(join(tmpdir(), 'zudozurize-speech-'));
        this.processes = [];
        this.spokenFile = join(this.dir, 'spoken.txt');
        this.orcaLog = join(this.dir, 'orca.log');
        writeFileSync(this.spokenFile, '');
    }

    launch(command, args, { stdio = 'ignore', env = this.env } = {}) {
        const child = spawn(command, args, { env, stdio, detached: true });
        child.on('error', () => {});
        this.processes.push(child);
        return child;
    }

    async begin(language) {
        const home = join(this.dir, 'home');
        const config = join(home, '.config');
        const runtime = join(this.dir, 'run');
        for (const dir of [config, join(home, '.local/share/orca'), join(home, '.cache'), runtime])
            mkdirSync(dir, { recursive: true, mode: 0o700 });
        const speechd = join(config, 'speech-dispatcher');
        mkdirSync(join(speechd, 'modules'), { recursive: true });
        // No sound card: the module writes what it is given and plays nothing.
        writeFileSync(join(speechd, 'speechd.conf'), [
            'AddModule "file" "sd_generic" "file.conf"', 'DefaultModule file', `DefaultLanguage "${language}"`,
            'AudioOutputMethod "alsa"', 'AudioALSADevice "null"', ''].join('\n'));
        const say = join(this.dir, 'say');
        writeFileSync(say, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${this.spokenFile}'\n`, { mode: 0o755 });
        writeFileSync(join(speechd, 'modules', 'file.conf'), [
            `GenericExecuteSynth "${say} \\'$DATA\\'"`,
            'GenericMaxChunkLength 100000', 'GenericDelimiters ""',
            'AddVoice "en" "MALE1" "en"', 'AddVoice "ja" "MALE1" "ja"',
            'GenericLanguage "en" "en" "utf-8"', 'GenericLanguage "ja" "ja" "utf-8"', ''].join('\n'));
        writeFileSync(join(home, '.local/share/orca/user-settings.conf'), JSON.stringify({
            general: orcaSettings,
            profiles: { default: { profile: ['Default', 'default'], pronunciations: {}, keybindings: {} } },
            pronunciations: {}, keybindings: {},
        }));
        this.env = {
            PATH: process.env.PATH, HOME: home, XDG_CONFIG_HOME: config, XDG_RUNTIME_DIR: runtime,
            XDG_DATA_HOME: join(home, '.local/share'), XDG_CACHE_HOME: join(home, '.cache'),
            LANG: 'C.UTF-8', LANGUAGE: language === 'ja' ? 'ja' : 'en',
        };

        const xvfb = this.launch('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
            { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
        let displayNumber = '';
        xvfb.stdio[3].on('data', (data) => { displayNumber += data; });
        await until(() => displayNumber.includes('\n') || xvfb.exitCode !== null, 'Xvfb');
        if (!displayNumber.trim()) throw new Error('Xvfb did not start');
        this.env.DISPLAY = `:${displayNumber.trim()}`;

        const bus = this.launch('dbus-daemon', ['--session', '--nofork', '--print-address=1'],
            { stdio: ['ignore', 'pipe', 'ignore'] });
        let address = '';
        bus.stdout.on('data', (data) => { address += data; });
        await until(() => address.includes('\n') || bus.exitCode !== null, 'the session bus');
        if (!address.trim()) throw new Error('the session bus did not start');
        this.env.DBUS_SESSION_BUS_ADDRESS = address.trim();

        this.launch(atspiLauncher, ['--launch-immediately']);
        this.launch('openbox', []);
        // In the foreground, so that it ends with the session rather than when it next idles.
        this.launch('speech-dispatcher', ['--run-single', '--timeout', '0']);
        await until(() => existsSync(join(runtime, 'speech-dispatcher', 'speechd.sock')), 'speech-dispatcher');
        this.launch('orca', [`--debug-file=${this.orcaLog}`]);
        // Orca says it is on once speech works; without speech it says nothing at all.
        await until(() => this.text().length > 0, 'Orca to speak', 60_000);
    }

    text() {
        return readFileSync(this.spokenFile, 'utf8');
    }

    // Where the transcript ends now.
    mark() {
        return statSync(this.spokenFile).size;
    }

    // The utterances spoken after mark: the first within `first` ms, then until none came for
    // `quiet` ms; [] when nothing is spoken.
    async heard(mark, { first = 1200, quiet = 450, most = 15_000 } = {}) {
        const start = Date.now();
        let size = mark;
        let changed = start;
        for (;;) {
            await sleep(50);
            const now = Date.now();
            const current = this.mark();
            if (current !== size) {
                size = current;
                changed = now;
            }
            if (size === mark ? now - start > first : now - changed > quiet) break;
            if (now - start > most) break;
        }
        return readFileSync(this.spokenFile).subarray(mark, size).toString('utf8')
            .split('\n').map((line) => line.trim()).filter(Boolean);
    }

    // Real key events through the X server, to whichever window has the focus.
    key(...keys) {
        spawnSync('xdotool', ['key', '--delay', '60', ...keys], { env: this.env });
    }

    type(text) {
        spawnSync('xdotool', ['type', '--delay', '60', text], { env: this.env });
    }

    async activate(name) {
        const window = await until(() => {
            const found = spawnSync('xdotool', ['search', '--onlyvisible', '--name', name], { env: this.env });
            return found.stdout.toString().trim().split('\n')[0];
        }, `a window named ${name}`, 30_000);
        spawnSync('xdotool', ['windowactivate', '--sync', window], { env: this.env, timeout: 10_000 });
        return window;
    }

    stop() {
        for (const child of this.processes.reverse()) {
            try {
                if (child.exitCode === null) process.kill(-child.pid, 'SIGTERM');
            } catch {
                // already gone
            }
        }
        this.processes = [];
        if (!process.env.KEEP_SPEECH_DIR) rmSync(this.dir, { recursive: true, force: true });
    }
}
