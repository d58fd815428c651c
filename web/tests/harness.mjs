// SPDX-License-Identifier: MIT
// What the page's tests share: a browser (BROWSER: chromium or firefox) started once per file,
// the site (SITE) served as a static host serves it, the table tool (TABLE_TOOL) to compare rows
// with, and the steps a user takes.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from '../tools/serve.mjs';

export { catalogue, table, tableTool, translation } from './expected.mjs';

const require = createRequire(import.meta.url);
export const browserName = process.env.BROWSER ?? 'chromium';
export const chromium = browserName === 'chromium';
// Headless Firefox gives a page nothing back from navigator.clipboard.read(), and WebDriver BiDi
// cannot grant it clipboard-read; there the tests check what the page hands to the clipboard.
export const clipboardReadable = chromium;
export const site = process.env.SITE;
export const rasterDump = process.env.RASTER_DUMP;
export const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export let server;
export let browser;
export let origin;

before(async () => {
    server = await serve(site, 0);
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await puppeteer.launch(chromium
        ? { executablePath: '/usr/lib/chromium/chromium', headless: true,
            args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] }
        : { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
});

after(async () => {
    await browser?.close();
    server?.close();
});

export const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// A fresh page, with the browser's language list and device pixel ratio given.
// held: the core is not compiled until window.releaseCore() is called.
// viewport: another screen than a desktop's window, as puppeteer's setViewport takes it.
// prepare: functions run in the page before its own scripts, in order (or one function).
export async function open({ languages = ['en-US', 'en'], ratio = 1, touch = false, at = origin, held = false,
    viewport = {}, prepare = [] } = {}) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
    page.on('request', (request) => {
        const url = request.url();
        if (!url.startsWith(at) && !url.startsWith('data:') && !url.startsWith('blob:'))
            problems.push(`request: ${url}`);
    });
    await page.setViewport({ width: 760, height: 620, deviceScaleFactor: ratio, hasTouch: touch, ...viewport });
    await page.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, 'languages', { get: () => list });
        Object.defineProperty(navigator, 'language', { get: () => list[0] });
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (event) =>
            window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
    }, languages);
    if (held) {
        await page.evaluateOnNewDocument(() => {
            const held = new Promise((resolve) => { window.releaseCore = resolve; });
            const compile = WebAssembly.compileStreaming.bind(WebAssembly);
            WebAssembly.compileStreaming = (source) => held.then(() => compile(source));
        });
    }
    for (const script of [prepare].flat()) await page.evaluateOnNewDocument(script);
    await page.goto(`${at}/`, { waitUntil: 'load' });
    if (!held) await page.waitForSelector('html[data-ready]');
    page.problems = problems;
    return page;
}

export async function close(page) {
    const violations = await page.evaluate(() => window.violations);
    assert.deepEqual([...page.problems, ...violations], []);
    await page.close();
}

export const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
export const value = (page, id) => page.$eval(`#${id}`, (element) => element.value);
export const text = (page, id) => page.$eval(`#${id}`, (element) => element.textContent);
export const description = (page, id) => page.$eval(`#${id}`, (element) => element.getAttribute('aria-description') ?? '');

export async function choose(page, row) {
    await page.focus('#List2');
    await page.keyboard.press('Home');
    for (let i = 0; i < row; ++i) await page.keyboard.press('ArrowDown');
}

export async function enter(page, box, typed) {
    await page.$eval(`#${box}`, (element) => { element.focus(); element.select(); });
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.documentElement.dataset.running, { timeout: 120_000 });
}

// The selected rows as the clipboard gets them, after Ctrl+A and Ctrl+C in the results list.
export async function copyAll(page) {
    await page.evaluate(() => {
        window.copied = null;
        window.addEventListener('copy', (event) => {
            window.copied = { text: event.clipboardData.getData('text/plain'),
                html: event.clipboardData.getData('text/html') };
        }, { once: true });
    });
    await page.focus('#List1');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    return page.evaluate(() => window.copied);
}

export async function copiedHash(page) {
    await copyAll(page);
    return page.evaluate(async () => {
        const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(window.copied.text));
        return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
    });
}

// Typical use, as the help text describes it.
export async function typicalUse(page, row = 1, x1 = '0', y1 = '0', x2 = '5') {
    await choose(page, row);
    await page.click('#Command1');
    await enter(page, 'Text1', x1);
    await enter(page, 'Text3', y1);
    await enter(page, 'Text2', x2);
}

export const twips = (left, top, width, height) => [left, top, width, height].map((t) => Math.trunc(t / 15));
