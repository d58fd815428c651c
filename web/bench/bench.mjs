// SPDX-License-Identifier: MIT
// The page's figures, each from one run in headless Chromium on the local server: the site's
// compressed size, start-up against the same controls with no script, 401 passes from Enter to
// painted, 1,000,000 passes against the native table tool, with the longest task meanwhile, and
// the plot's H to its sound handed to Web Audio.
// Usage: node bench.mjs SITE TABLE_TOOL [REPETITIONS]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../tools/serve.mjs';

const [site, tableTool, repetitionsArgument = '25'] = process.argv.slice(2);
const repetitions = Number(repetitionsArgument);
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The site with, beside it, the same page without any script: the start-up's yardstick.
const folder = mkdtempSync(join(tmpdir(), 'zudozurize-bench-'));
cpSync(site, folder, { recursive: true });
writeFileSync(join(folder, 'static.html'), readFileSync(join(site, 'index.html'), 'utf8')
    .replace(/<script[^>]*><\/script>\n?/g, '').replace(/<link rel="(modulepreload|manifest|preload)"[^>]*>\n?/g, ''));

const compressed = readdirSync(site).reduce((sum, name) =>
    sum + gzipSync(readFileSync(join(site, name)), { level: 9 }).length, 0);

const server = await serve(folder, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({ executablePath: '/usr/lib/chromium/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });

async function page() {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 760, height: 620 });
    await tab.setCacheEnabled(false);
    await tab.evaluateOnNewDocument(() => {
        window.longest = 0;
        new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.longest = Math.max(window.longest, entry.duration);
        }).observe({ type: 'longtask' });
        // Ready focused is when the window takes input: what comes before the core is loaded
        // waits for it. The core loaded as well is when that input is answered.
        const focused = () => document.activeElement?.id === 'Command1';
        const loaded = () => !document.querySelector('script') || document.documentElement.dataset.ready === 'true';
        const watch = () => {
            if (window.focusedAt === undefined && focused()) window.focusedAt = performance.now();
            if (focused() && loaded()) window.readyAt = performance.now();
            else requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
    });
    return tab;
}

async function startup(path) {
    const tab = await page();
    await tab.goto(`${origin}/${path}`, { waitUntil: 'load' });
    await tab.waitForFunction(() => window.readyAt !== undefined);
    const times = await tab.evaluate(() => [window.focusedAt, window.readyAt]);
    await tab.close();
    return times;
}

// Milliseconds from the Enter in the final-x box to the frame that shows the run's end.
async function run(equationRow, x1, y1, x2) {
    const tab = await page();
    await tab.goto(`${origin}/`, { waitUntil: 'load' });
    await tab.waitForSelector('html[data-ready]');
    await tab.focus('#List2');
    await tab.keyboard.press('Home');
    for (let i = 0; i < equationRow; ++i) await tab.keyboard.press('ArrowDown');
    await tab.click('#Command1');
    for (const [box, text] of [['Text1', x1], ['Text3', y1]]) {
        await tab.$eval(`#${box}`, (element) => { element.focus(); element.select(); });
        await tab.keyboard.type(text);
        await tab.keyboard.press('Enter');
    }
    await tab.$eval('#Text2', (element) => {
        element.focus();
        element.select();
        element.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || window.begun !== undefined) return;
            window.begun = performance.now();
            window.longest = 0;
            const begun = performance.now();
            // The first frame after the run's last slice; a task queued from it runs once that
            // frame is painted.
            const painted = () => {
                if (document.documentElement.dataset.running) return requestAnimationFrame(painted);
                setTimeout(() => { window.took = performance.now() - begun; });
            };
            requestAnimationFrame(painted);
        }, { capture: true });
    });
    await tab.keyboard.type(x2);
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => window.took !== undefined, { timeout: 120_000 });
    const result = await tab.evaluate(() => [window.took, window.longest]);
    await tab.close();
    return result;
}

// Milliseconds from the first H after the page loaded, on the plot after a run, to the page's
// handing its sound to Web Audio.
async function sound() {
    const tab = await page();
    await tab.evaluateOnNewDocument(() => {
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
            window.startedAt ??= performance.now();
            return start.apply(this, args);
        };
        document.addEventListener('keydown', (event) => {
            if (event.key === 'h') window.pressedAt ??= performance.now();
        }, { capture: true });
    });
    await tab.goto(`${origin}/`, { waitUntil: 'load' });
    await tab.waitForSelector('html[data-ready]');
    await tab.$eval('#Text2', (element) => { element.focus(); element.select(); });
    await tab.keyboard.type('3');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => !document.documentElement.dataset.running);
    await tab.focus('#Picture1');
    await tab.keyboard.press('h');
    await tab.waitForFunction(() => window.startedAt !== undefined);
    const took = await tab.evaluate(() => window.startedAt - window.pressedAt);
    await tab.close();
    return took;
}

function native(args) {
    const begun = process.hrtime.bigint();
    execFileSync(tableTool, args, { stdio: ['ignore', 'ignore', 'inherit'] });
    return Number(process.hrtime.bigint() - begun) / 1e6;
}

const page1 = [];
const pageLoaded = [];
const plain = [];
const short = [];
for (let i = 0; i < repetitions; ++i) {
    plain.push((await startup('static.html'))[0]);
    const [focused, loaded] = await startup('');
    page1.push(focused);
    pageLoaded.push(loaded);
    short.push((await run(1, '-2', '0', '18'))[0]);
}
const sounds = [];
for (let i = 0; i < repetitions; ++i) sounds.push(await sound());
const longRuns = [];
const longest = [];
const nativeRuns = [];
for (let i = 0; i < Math.min(repetitions, 5); ++i) {
    const [took, task] = await run(5, '0', '0', '49999.96');
    longRuns.push(took);
    longest.push(task);
    nativeRuns.push(native(['6', '0', '0', '49999.96']));
}
await browser.close();
server.close();
rmSync(folder, { recursive: true, force: true });

const line = (what, figure, bound) => console.log(`${what.padEnd(58)} ${figure.padStart(12)}   ${bound}`);
console.log(`\nThe page in headless Chromium, medians of ${repetitions} (the 1,000,000-pass run: of ${longRuns.length})`);
line('site without fonts, gzip -9', `${(compressed / 1024).toFixed(1)} KB`, 'at most 150 KB');
line('navigation to Ready focused', `${median(page1).toFixed(1)} ms`, '');
line('  the same controls without script', `${median(plain).toFixed(1)} ms`, '');
line('  ratio', `${(median(page1) / median(plain)).toFixed(2)}x`, 'at most 1.5x');
line('navigation to Ready focused and the core loaded', `${median(pageLoaded).toFixed(1)} ms`, '');
line('  ratio to the same controls without script', `${(median(pageLoaded) / median(plain)).toFixed(2)}x`, '');
line('401 passes, Enter to painted', `${median(short).toFixed(1)} ms`, 'under 16.7 ms');
line('1,000,000 passes, Enter to painted', `${median(longRuns).toFixed(0)} ms`, '');
line('  native table tool, same run', `${median(nativeRuns).toFixed(0)} ms`, '');
line('  ratio', `${(median(longRuns) / median(nativeRuns)).toFixed(2)}x`, 'at most 3x');
line('  longest task meanwhile (0: none over 50 ms)', `${Math.max(...longest).toFixed(0)} ms`, 'at most 100 ms');
line('first H on the plot to its sound handed to Web Audio', `${median(sounds).toFixed(1)} ms`, 'under 100 ms');
