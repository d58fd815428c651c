// SPDX-License-Identifier: MIT
// The plot heard and traced in a real browser: what the page hands to Web Audio against the
// core's samples in the page and the native core's (RASTER_DUMP), the keys and the menu, the
// ring over the plot, the results list following it, and a browser without Web Audio. The
// browser plays into a PulseAudio null sink of the test's own where PulseAudio is installed, and
// what Firefox plays there is recorded.
//   BROWSER=chromium SITE=out/web RASTER_DUMP=build/tests/raster_dump node --test web/tests/sound.test.mjs
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { readSeam } from '../tools/seam.mjs';
import { browser, chromium, close, enter, focused, open, rasterDump, sha256, translation, typicalUse } from './harness.mjs';

const seam = readSeam(new URL('../seam.def', import.meta.url).pathname);
const fact = Object.fromEntries(seam.facts.map((name, k) => [name, k]));

// Whether a sound server answers.
function ready(server) {
    try {
        execFileSync('pactl', ['info'], { env: { ...process.env, PULSE_SERVER: server }, stdio: 'ignore', timeout: 5000 });
        return true;
    } catch {
        return false;
    }
}

// A sound server of the test's own. The browser reads PULSE_SERVER as the harness starts it,
// which may be as soon as this module waits for anything, so nothing here waits but by blocking.
function startPulse() {
    if (spawnSync('pulseaudio', ['--version'], { stdio: 'ignore' }).error) return null;
    const home = mkdtempSync(join(tmpdir(), 'zudozurize-pulse-'));
    const socket = join(home, 'native');
    const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
        '-L', 'module-null-sink sink_name=zudozurize', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
    { env: { ...process.env, HOME: home, XDG_RUNTIME_DIR: home }, stdio: 'ignore' });
    const stop = () => {
        server.kill();
        rmSync(home, { recursive: true, force: true });
    };
    for (let waited = 0; waited < 5000; waited += 100) {
        if (existsSync(socket) && ready(`unix:${socket}`)) {
            process.env.PULSE_SERVER = `unix:${socket}`;
            return { stop };
        }
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 100);
    }
    stop();
    return null;
}

const pulse = startPulse();
after(() => pulse?.stop());
// What reaches the server: puppeteer starts Chromium with --mute-audio.
const recorded = pulse !== null && !chromium;

// The loudest sample the null sink played over most of a second.
function loudest() {
    const recorded = spawnSync('parec', ['-d', 'zudozurize.monitor', '--raw', '--format=float32le', '--channels=1',
        '--rate=48000'], { timeout: 800, maxBuffer: 1 << 24 }).stdout;
    const samples = new Float32Array(recorded.buffer, recorded.byteOffset, recorded.length >> 2);
    return samples.reduce((most, sample) => Math.max(most, Math.abs(sample)), 0);
}

// Without a sound server Firefox's audio contexts never run, and the page says it cannot sound.
// The tests that play ask a context of a blank page first, and say why they skip where none runs.
let audible = null;
async function probe() {
    if (chromium || !pulse) return chromium;
    const page = await browser.newPage();
    await page.setContent('<button>Sound</button>');
    await page.click('button');
    const running = await page.evaluate(() => {
        const context = new AudioContext();
        return Promise.race([context.resume().then(() => context.state === 'running', () => false),
            new Promise((resolve) => setTimeout(() => resolve(false), 5000))]);
    });
    await page.close();
    return running;
}
const audibleTest = (name, body) => test(name, async (t) => {
    audible ??= probe();
    if (!await audible) return t.skip(pulse ? 'the browser does not reach the sound server' : 'no sound server');
    return body(t);
});

// Before the page's own scripts: what it hands to Web Audio, and the core's exports, kept.
function instrument() {
    window.sound = { starts: [], stops: 0 };
    const Instance = WebAssembly.Instance;
    WebAssembly.Instance = function (module, imports) {
        const made = new Instance(module, imports);
        window.coreExports = made.exports;
        return made;
    };
    WebAssembly.Instance.prototype = Instance.prototype;
    if (!window.AudioContext) return;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        const buffer = this.buffer;
        window.sound.starts.push({ node: this, rate: buffer.sampleRate, length: buffer.length,
            channels: Array.from({ length: buffer.numberOfChannels }, (_, c) => buffer.getChannelData(c).slice()) });
        this.addEventListener('ended', () => { this.ended = true; });
        return start.apply(this, args);
    };
    const stop = AudioBufferSourceNode.prototype.stop;
    AudioBufferSourceNode.prototype.stop = function (...args) {
        this.stopped = true;
        window.sound.stops += 1;
        return stop.apply(this, args);
    };
}

function withoutWebAudio() {
    delete window.AudioContext;
    delete window.webkitAudioContext;
}

const starts = (page) => page.evaluate(() => window.sound.starts.length);

async function press(page, key, shift = false) {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
}

// Presses a key and waits for the page to hand Web Audio a new buffer.
async function played(page, key, shift = false) {
    const before = await starts(page);
    await press(page, key, shift);
    await page.waitForFunction((n) => window.sound.starts.length > n, { timeout: 10_000 }, before);
    return heard(page);
}

// The last buffer handed over against the core's samples, read from its memory.
const heard = (page) => page.evaluate(async () => {
    const last = window.sound.starts.at(-1);
    const core = window.coreExports;
    const samples = new Float32Array(core.memory.buffer, core.zz_sound(), core.zz_sound_length()).slice();
    const channels = last.channels.length;
    let same = last.length * channels === samples.length;
    for (let k = 0; same && k < samples.length; ++k)
        same = Object.is(last.channels[k % channels][Math.floor(k / channels)], samples[k]);
    const digest = await crypto.subtle.digest('SHA-256', samples.buffer);
    return { same, rate: last.rate, channels, seconds: last.length / last.rate,
        hash: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('') };
});

// The native core's samples after the same steps as typicalUse's.
const nativeHash = (voice) => sha256(execFileSync(rasterDump, ['501', '501', '1', 'equation=1', 'ready', 'Text1=0',
    'Text3=0', 'Text2=5', `play=${voice}`], { maxBuffer: 1 << 28 }));

audibleTest('H plays the core\'s samples, the native core\'s; H again and Escape stop; Shift+H plays y′', async () => {
    const page = await open({ prepare: instrument });
    await typicalUse(page);
    await page.focus('#Picture1');
    const y = await played(page, 'h');
    assert.deepEqual({ ...y, hash: undefined }, { same: true, rate: 48000, channels: 2, seconds: y.seconds, hash: undefined });
    if (rasterDump) assert.equal(y.hash, nativeHash('y'));
    if (recorded) assert.ok(loudest() > 0.01, 'the sound server hears the plot');
    await press(page, 'h');
    await page.waitForFunction(() => window.sound.starts.at(-1).node.stopped);
    if (recorded) {
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.ok(loudest() < 1e-3, 'and then silence');
    }
    assert.equal(await starts(page), 1);
    await played(page, 'h');
    await press(page, 'Escape');
    await page.waitForFunction(() => window.sound.starts.at(-1).node.stopped);
    const slope = await played(page, 'H', true);
    assert.equal(slope.same, true);
    assert.notEqual(slope.hash, y.hash);
    if (rasterDump) assert.equal(slope.hash, nativeHash('slope'));
    // A new sound replaces the one playing.
    const stops = await page.evaluate(() => window.sound.stops);
    await played(page, 'Home');
    assert.equal(await page.evaluate(() => window.sound.stops), stops + 1);
    // Caps Lock's H, without Shift, plays y.
    const before = await starts(page);
    await page.$eval('#Picture1', (plot) => plot.dispatchEvent(new KeyboardEvent('keydown', { key: 'H', bubbles: true })));
    await page.waitForFunction((n) => window.sound.starts.length > n, {}, before);
    assert.equal((await heard(page)).hash, y.hash);
    // Keys the plot does not take go on as before.
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'Text1');
    await close(page);
});

audibleTest('the digits set the speed: a run plays for 4 s at 5, 2.4 s at 7; a sound that ends is over', async () => {
    const page = await open({ prepare: instrument });
    await typicalUse(page);
    await page.focus('#Picture1');
    for (const [digit, seconds] of [[null, 4], ['7', 2.4], ['5', 4], ['9', 1.5]]) {
        if (digit) await press(page, digit);
        const sound = await played(page, 'h');
        assert.ok(Math.abs(sound.seconds - seconds) < 1e-3, `${digit}: ${sound.seconds} s`);
        if (seconds !== 1.5) await press(page, 'Escape');
    }
    // Played to its end, H plays again rather than stopping.
    await page.waitForFunction(() => window.sound.starts.at(-1).node.ended, { timeout: 10_000 });
    await played(page, 'h');
    assert.equal(await page.evaluate(() => window.sound.starts.at(-2).node.stopped ?? false), false);
    await close(page);
});

// Where the ring is drawn and what lies beneath it, against the core's trace point.
const ringAndTrace = (page, fact) => page.evaluate((fact) => {
    const core = window.coreExports;
    core.zz_trace();
    const facts = new Int32Array(core.memory.buffer, core.zz_facts(), Object.keys(fact).length);
    const ring = document.getElementById('TraceRing');
    const plot = document.getElementById('Plot').getBoundingClientRect();
    const box = ring.getBoundingClientRect();
    const style = getComputedStyle(ring);
    return { shown: !ring.hidden && box.width > 0,
        centre: [box.left + box.width / 2 - plot.left, box.top + box.height / 2 - plot.top],
        size: box.width, border: style.borderTopWidth, colour: style.borderTopColor,
        traced: facts[fact.Traced] !== 0, row: facts[fact.TraceRow],
        // What the last handler answered.
        answered: { soundStarted: facts[fact.SoundStarted], traceMoved: facts[fact.TraceMoved] },
        pixel: [facts[fact.TracePixelColumn] + 0.5, facts[fact.TracePixelRow] + 0.5],
        radius: core.zz_trace_ring_radius(), width: core.zz_trace_ring_width(),
        current: document.getElementById('List1').getAttribute('aria-activedescendant'),
        selected: [...document.querySelectorAll('#List1 [aria-selected=true]')].map((row) => row.id) };
}, fact);

const plotPixels = (page) => page.evaluate(async () => {
    const canvas = document.getElementById('Plot');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = await crypto.subtle.digest('SHA-256', data);
    return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
});

// The canvas's device pixel under a point of the plot in CSS pixels.
const pixelAt = (page, [x, y]) => page.evaluate((x, y) => {
    const canvas = document.getElementById('Plot');
    const ratio = canvas.width / canvas.clientWidth;
    return [...canvas.getContext('2d').getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data];
}, x, y);

const status = (page, words) => page.waitForFunction((words) => document.getElementById('RunStatus').textContent === words,
    { timeout: 10_000 }, words);

for (const ratio of [1, 2]) {
    // Without Web Audio, whose message is dismissed at once: the ring is the plot's alone, and no
    // tone ends meanwhile to make the core answer anything else.
    test(`the arrows, Home and End ring the trace point over the plot at device pixel ratio ${ratio}; the list follows and leads`, async () => {
        const page = await open({ ratio, prepare: [withoutWebAudio, instrument] });
        await typicalUse(page);
        const rows = await page.$eval('#List1', (list) => Number(list.querySelector('[role=option]').getAttribute('aria-setsize')));
        const pixels = await plotPixels(page);
        assert.equal((await ringAndTrace(page, fact)).shown, false);
        await page.focus('#Picture1');
        const seen = [];
        for (const [key, row] of [['Home', 0], ['ArrowRight', 1], ['End', rows - 1], ['ArrowLeft', rows - 2]]) {
            await page.keyboard.press(key);
            if (key === 'Home') {
                await status(page, 'x 0.00, y 0.00000');
                await page.waitForSelector('#Message[open]');
                await page.keyboard.press('Enter');
                await page.focus('#Picture1');
            }
            const at = await ringAndTrace(page, fact);
            const outer = 2 * (at.radius + at.width / 2);
            assert.deepEqual({ ...at, colour: undefined }, { ...at, shown: true, traced: true, row, centre: at.pixel,
                size: outer, border: `${at.width}px`, current: `List1-row-${row}`, selected: [`List1-row-${row}`],
                colour: undefined }, key);
            assert.equal(at.colour, 'rgb(0, 0, 0)');
            seen.push(at.centre);
            // A dot of the curves lies beneath: red for y, blue for y'.
            const beneath = await pixelAt(page, at.centre);
            assert.ok(beneath.join() === '255,0,0,255' || beneath.join() === '0,0,255,255', `${key}: ${beneath}`);
        }
        assert.ok(seen[1][0] > seen[0][0] && seen[2][0] > seen[1][0] && seen[3][0] < seen[2][0], JSON.stringify(seen));
        // The user's move of the list's current row moves the ring, without a sound.
        await page.focus('#List1');
        await page.keyboard.press('ArrowUp');
        await page.waitForFunction((row) =>
            document.getElementById('List1').getAttribute('aria-activedescendant') === `List1-row-${row}`, {}, rows - 3);
        const moved = await ringAndTrace(page, fact);
        assert.deepEqual([moved.row, moved.centre, moved.answered], [rows - 3, moved.pixel, { soundStarted: 0, traceMoved: 1 }]);
        assert.ok(moved.centre[0] < seen[3][0]);
        assert.equal(await plotPixels(page), pixels, 'the plot\'s own pixels stay the core\'s');
        await close(page);
    });
}

test('the trace point is said in Japanese', async () => {
    const page = await open({ languages: ['ja-JP', 'ja'] });
    await typicalUse(page);
    await page.focus('#Picture1');
    await page.keyboard.press('Home');
    await status(page, translation('x %1, y %2').replace('%1', '0.00').replace('%2', '0.00000'));
    await close(page);
});

const menuItems = (page) => page.$$eval('#Menu:not([hidden]) [role=menuitem]',
    (items) => items.map((item) => [item.textContent, item.getAttribute('aria-disabled') !== 'true']));

async function openMenu(page) {
    await page.focus('#Picture1');
    await page.keyboard.down('Shift');
    await page.keyboard.press('F10');
    await page.keyboard.up('Shift');
    await page.waitForSelector('#Menu:not([hidden])');
}

audibleTest('the plot\'s menu offers Copy Picture, Play y and Play y′, the plays once there is a run', async () => {
    const page = await open({ prepare: instrument });
    await page.click('#Command1');
    await openMenu(page);
    assert.deepEqual(await menuItems(page), [['Copy Picture', true], ['Play y', false], ['Play y′', false]]);
    await page.click('#Menu [role=menuitem]:nth-child(2)');
    assert.equal(await page.$eval('#Menu', (menu) => menu.hidden), false, 'a disabled item leaves the menu open');
    await page.keyboard.press('Escape');
    assert.equal(await starts(page), 0);
    await typicalUse(page);
    await openMenu(page);
    assert.deepEqual(await menuItems(page), [['Copy Picture', true], ['Play y', true], ['Play y′', true]]);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const slope = await played(page, 'Enter');
    assert.equal(slope.same, true);
    if (rasterDump) assert.equal(slope.hash, nativeHash('slope'));
    assert.equal(await focused(page), 'Picture1');
    await close(page);
});

test('without Web Audio the page says once that the plot cannot be heard, and works on', async () => {
    const page = await open({ prepare: withoutWebAudio });
    await typicalUse(page);
    await page.focus('#Picture1');
    await page.keyboard.press('h');
    await page.waitForSelector('#Message[open]');
    assert.equal(await page.$eval('#MessageText', (element) => element.textContent),
        'No sound device was found, so the plot cannot be heard. Everything else works as before.');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('Message').open);
    await page.focus('#Picture1');
    for (const key of ['h', 'Home', 'h']) {
        await page.keyboard.press(key);
        if (key === 'Home') await status(page, 'x 0.00, y 0.00000');
    }
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(await page.$eval('#Message', (dialog) => dialog.open), false, 'the message is shown once');
    assert.equal(await page.$eval('#TraceRing', (ring) => ring.hidden), false);
    assert.equal(await page.$eval('#List1', (list) => list.getAttribute('aria-activedescendant')), 'List1-row-0');
    const rows = () => page.$eval('#List1 [role=option]', (row) => Number(row.getAttribute('aria-setsize')));
    const before = await rows();
    await enter(page, 'Text2', '6');
    assert.ok(await rows() > before);
    await close(page);
});
