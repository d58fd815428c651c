// SPDX-License-Identifier: MIT
// Draws the pictures of the page from the page itself, in headless Chromium, after the same run
// as the desktop's picture: the window with the help text shown (web-screenshot.png), a phone held
// upright (web-phone.png), and an iPad held sideways with its on-screen keyboard up while the
// final x is typed (web-ipad-keyboard.png; the keyboard leaves the top 350 pixels of the screen).
// Usage: node screenshot.mjs SITE DIRECTORY
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [site, directory] = process.argv.slice(2);
const server = await serve(site, 0);
const browser = await puppeteer.launch({ executablePath: '/usr/lib/chromium/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });

async function afterRun(viewport) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready]');
    await page.focus('#List2');
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    await page.click('#Command1');
    for (const [box, text] of [['Text1', '0'], ['Text3', '0'], ['Text2', '5']]) {
        await page.$eval(`#${box}`, (element) => { element.focus(); element.select(); });
        await page.keyboard.type(text);
        await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => !document.documentElement.dataset.running);
    return page;
}

const settled = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

try {
    const window = await afterRun({ width: 708, height: 573 });
    await window.click('#Command3');
    await window.focus('#Text2');
    await (await window.$('#Form1')).screenshot({ path: join(directory, 'web-screenshot.png') });

    const phone = await afterRun({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
    await phone.evaluate(() => window.scrollTo(0, 0));
    await settled(phone);
    await phone.screenshot({ path: join(directory, 'web-phone.png') });

    const ipad = { width: 1024, height: 672, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    const tablet = await afterRun(ipad);
    await tablet.setViewport({ ...ipad, height: 350 });
    await settled(tablet);
    await tablet.screenshot({ path: join(directory, 'web-ipad-keyboard.png') });
} finally {
    await browser.close();
    server.close();
}
