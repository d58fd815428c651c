import { test } from 'node:test';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after } from 'node:test';
// A sound server of the test's own, started before the browser is, which reads PULSE_SERVER then.
async function startPulse() {
    const home = mkdtempSync(join(tmpdir(), 'zudozurize-pulse-'));
    const socket = join(home, 'native');
    const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
        '-L', 'module-null-sink sink_name=zudozurize', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
    { env: { ...process.env, HOME: home, XDG_RUNTIME_DIR: home }, stdio: 'ignore' });
    const failed = new Promise((resolve) => server.on('error', () => resolve(false)).on('exit', () => resolve(false)));
    for (let waited = 0; waited < 5000; waited += 100) {
        if (existsSync(socket)) {
            process.env.PULSE_SERVER = `unix:${socket}`;
            return { stop: () => { server.kill(); rmSync(home, { recursive: true, force: true }); } };
        }
        if (await Promise.race([failed, new Promise((resolve) => setTimeout(() => resolve(true), 100))]) === false) break;
    }
    server.kill();
    rmSync(home, { recursive: true, force: true });
    return null;
}

const pulse = await startPulse();
after(() => pulse?.stop());
console.log('pulse', pulse, process.env.PULSE_SERVER);
import { open, typicalUse } from '/work/wt-soundweb/web/tests/harness.mjs';
test('dbg', async () => {
    const page = await open({ prepare: () => { window.states = []; const C = window.AudioContext; window.AudioContext = function (...a) { const c = new C(...a); window.ctx = c; const cb = c.createBufferSource.bind(c); c.createBufferSource = () => { const n = cb(); n.addEventListener('ended', () => window.states.push(['ended', performance.now()])); const st = n.start.bind(n); n.start = (...a) => { window.states.push(['start', performance.now(), n.buffer.duration]); return st(...a); }; return n; }; c.addEventListener('statechange', () => window.states.push([c.state, performance.now()])); return c; }; window.AudioContext.prototype = C.prototype; } });
    console.log(await page.evaluate(() => [window.ctx?.state, process?.env]).catch(e => String(e)));
    await typicalUse(page);
    await page.focus('#Picture1');
    for (const k of (process.env.KEYS).split(',')) { await page.keyboard.press(k); await new Promise(r => setTimeout(r, 300)); }
    for (let i = 0; i < 5; ++i) { await new Promise(r => setTimeout(r, 1000)); console.log(await page.evaluate(() => JSON.stringify([window.ctx.state, window.ctx.currentTime, window.states, document.getElementById('Message').open, document.getElementById('RunStatus').textContent]))); }
    await page.close();
});
