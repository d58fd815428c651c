// SPDX-License-Identifier: MIT
// The page under a finger and on screens of every size, in Chromium's touch emulation: touches go
// in through CDP as a touch screen sends them, screens are set as phones and tablets report them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chromium, close, copyAll, enter, focused, open, table, translation, typicalUse } from './harness.mjs';

const skip = chromium ? false : 'touch input goes in through Chromium\'s DevTools protocol';
const controls = ['Command1', 'Picture1', 'Text1', 'Text2', 'Text3', 'List1', 'List2', 'Command2', 'Command3'];
const ipad = { width: 1024, height: 672, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };

const boxes = (page, ids) => page.evaluate((list) => Object.fromEntries(list.map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return [id, { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height }];
})), ids);

// The visual viewport in the same coordinates as the boxes.
const visual = (page) => page.evaluate(() => {
    const v = window.visualViewport;
    return { left: v.offsetLeft, top: v.offsetTop, right: v.offsetLeft + v.width, bottom: v.offsetTop + v.height };
});

function assertInside(box, area, name) {
    assert.ok(box.left >= area.left - 0.5 && box.top >= area.top - 0.5 && box.right <= area.right + 0.5 &&
        box.bottom <= area.bottom + 0.5, `${name} ${JSON.stringify(box)} outside ${JSON.stringify(area)}`);
}

const centre = (page, selector) => page.$eval(selector, (element) => {
    element.scrollIntoView({ block: 'nearest' });
    const box = element.getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
});

async function touch(page, type, [x, y] = []) {
    const session = page.touchSession ??= await page.createCDPSession();
    await session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
}

const menuItems = (page) => page.$$eval('#Menu:not([hidden]) [role=menuitem]', (items) => items.map((item) => {
    const box = item.getBoundingClientRect();
    return { text: item.textContent, width: box.width, height: box.height };
}));

// A finger held still on a point until the page's menu opens, then lifted.
async function longPress(page, selector) {
    const point = await centre(page, selector);
    await touch(page, 'touchStart', point);
    await page.waitForSelector('#Menu:not([hidden])', { timeout: 5000 });
    await touch(page, 'touchEnd');
    return menuItems(page);
}

async function tap(page, selector) {
    const point = await centre(page, selector);
    await touch(page, 'touchStart', point);
    await touch(page, 'touchEnd');
}

async function tapItem(page, text) {
    const index = (await menuItems(page)).findIndex((item) => item.text === text);
    assert.ok(index >= 0, `no menu item ${text}`);
    await tap(page, `#Menu [role=menuitem]:nth-child(${index + 1})`);
}

// What the page hands to the clipboard at the next copy.
const catchCopy = (page) => page.evaluate(() => {
    window.copied = null;
    window.addEventListener('copy', (event) => {
        window.copied = { text: event.clipboardData.getData('text/plain'), html: event.clipboardData.getData('text/html') };
    }, { once: true });
});

const selectedRows = (page) => page.$$eval('#List1 [role=option][aria-selected=true]', (rows) => rows.map((row) => row.textContent));

test('a long press opens the menu with finger-sized items; its Select All and Copy copy as Ctrl+C does', { skip }, async () => {
    const page = await open({ viewport: ipad });
    await typicalUse(page);
    const rows = table(2, 0, 0, 5).split('\n');

    // A short tap chooses a row and opens nothing.
    await tap(page, '#List1-row-1');
    assert.deepEqual(await selectedRows(page), [rows[1]]);
    assert.equal(await focused(page), 'List1');
    await new Promise((resolve) => setTimeout(resolve, 800));
    assert.ok(await page.$eval('#Menu', (menu) => menu.hidden));

    // Held, it opens the list's menu and neither chooses a row nor selects text.
    const items = await longPress(page, '#List1-row-4');
    assert.deepEqual(items.map((item) => item.text), ['Copy', 'Select All', 'Select to Here']);
    for (const item of items) assert.ok(item.width >= 44 && item.height >= 44, JSON.stringify(item));
    assert.deepEqual(await selectedRows(page), [rows[1]]);
    assert.equal(await page.evaluate(() => window.getSelection().toString()), '');

    // Select to Here: from the tapped row to the held one, as Shift+click does.
    await tapItem(page, 'Select to Here');
    assert.deepEqual(await selectedRows(page), rows.slice(1, 5));
    await longPress(page, '#List1-row-2');
    await catchCopy(page);
    await tapItem(page, 'Copy');
    assert.equal((await page.evaluate(() => window.copied)).text, rows.slice(1, 5).join('\n') + '\n');

    await longPress(page, '#List1-row-0');
    await tapItem(page, 'Select All');
    await longPress(page, '#List1-row-0');
    await catchCopy(page);
    await tapItem(page, 'Copy');
    const byMenu = await page.evaluate(() => window.copied);
    assert.deepEqual(byMenu, await copyAll(page));
    assert.equal(byMenu.text, table(2, 0, 0, 5));

    assert.deepEqual((await longPress(page, '#Picture1')).map((item) => item.text), ['Copy Picture', 'Play y', 'Play y′']);
    await close(page);
});

test('the long-pressed row\'s menu in Japanese', { skip }, async () => {
    const page = await open({ viewport: ipad, languages: ['ja-JP', 'ja'] });
    await typicalUse(page);
    assert.deepEqual((await longPress(page, '#List1-row-3')).map((item) => item.text),
        [translation('&amp;Copy'), translation('Select &amp;All'), translation('Select to Here')]
            .map((text) => text.replace(/\(&amp;.\)/, '')));
    await close(page);
});

test('the whole window is in view, and taps land on the rows shown, where the window is scaled to fit', { skip }, async () => {
    const screens = [
        ['iPad landscape with toolbars', ipad],
        ['a small window', { width: 620, height: 500, hasTouch: true }],
        ['a phone in landscape', { width: 844, height: 390, isMobile: true, hasTouch: true }],
    ];
    for (const [name, viewport] of screens) {
        const page = await open({ viewport });
        const area = await visual(page);
        const column = await page.evaluate(() => document.documentElement.dataset.layout === 'column');
        for (const [id, box] of Object.entries(await boxes(page, [...controls, 'Label1', 'Label2', 'Label3']))) {
            if (column) assert.ok(box.left >= 0 && box.right <= area.right + 0.5, `${name}: ${id} ${JSON.stringify(box)}`);
            else assertInside(box, area, `${name}: ${id}`);
        }
        // The lowest row shown: a pixel of the window is less than a pixel of the screen here.
        await typicalUse(page, 1, '0', '0', '1');
        await tap(page, '#List1-row-5');
        assert.deepEqual(await selectedRows(page), [table(2, 0, 0, 1).split('\n')[5]], name);
        await close(page);
    }
});

test('with the on-screen keyboard up, the box typed in and the results list stay in view', { skip }, async () => {
    for (const [name, viewport, keyboardHeight] of [['iPad landscape', ipad, 350], ['a phone', phone, 480]]) {
        const page = await open({ viewport });
        await typicalUse(page);
        assert.equal(await focused(page), 'Text2');
        // The layout at rest: the keyboard changes neither it nor the size the window is shown at.
        const before = await page.evaluate(() => document.documentElement.dataset.layout ?? 'window');
        const rest = await page.evaluate(() => window.visualViewport.height);
        await page.setViewport({ ...viewport, height: keyboardHeight });
        await page.waitForFunction((height) => window.visualViewport.height < height, {}, rest);
        // The page follows the viewport within a frame or two; the boxes are checked below either way.
        await page.waitForFunction(() => ['Text2', 'List1'].every((id) => {
            const box = document.getElementById(id).getBoundingClientRect();
            const v = window.visualViewport;
            return box.top >= v.offsetTop && box.bottom <= v.offsetTop + v.height;
        }), { timeout: 5000 }).catch(() => {});
        assert.equal(await focused(page), 'Text2');
        assert.equal(await page.evaluate(() => document.documentElement.dataset.layout ?? 'window'), before, name);
        const area = await visual(page);
        for (const [id, box] of Object.entries(await boxes(page, ['Text2', 'List1']))) assertInside(box, area, `${name}: ${id}`);
        // Typed into and committed as before.
        await enter(page, 'Text2', '6');
        assert.equal(await page.$$eval('#List1 [role=option]', (shown) => shown[0].textContent),
            table(2, 0, 0, 5).split('\n')[0]);
        await close(page);
    }
});

test('on a phone in portrait the controls flow into one column a finger can use, in the design\'s tab order', { skip }, async () => {
    const page = await open({ viewport: phone });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.layout), 'column');
    const area = await visual(page);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= area.right);
    const places = await boxes(page, controls);
    for (const [id, box] of Object.entries(places))
        assert.ok(box.height >= 44 && box.left >= 0 && box.right <= area.right + 0.5, `${id} ${JSON.stringify(box)}`);
    // Read top to bottom: the plot at full width, the equations, Ready, the boxes, the results, Help, End.
    const top = (id) => places[id].top;
    for (const [upper, lower] of [['Picture1', 'List2'], ['List2', 'Command1'], ['Command1', 'Text1'], ['Text1', 'Text3'],
        ['Text3', 'Text2'], ['Text2', 'List1'], ['List1', 'Command3'], ['Command3', 'Command2']])
        assert.ok(top(upper) < top(lower), `${upper} above ${lower}`);
    assert.ok(places.Picture1.width >= area.right - 32);
    const plot = (await boxes(page, ['Plot'])).Plot;
    assertInside(plot, places.Picture1, 'Plot');
    assert.ok(plot.width >= places.Picture1.width - 4, JSON.stringify(plot));
    // The plot's pixels are made for its size as shown, at the screen's pixel ratio.
    const [pixels, shownWidth] = await page.$eval('#Plot', (plot) => [plot.width, plot.clientWidth]);
    assert.equal(pixels, Math.ceil(shownWidth * phone.deviceScaleFactor));

    await page.focus('#Command1');
    const order = ['Command1'];
    for (let i = 1; i < controls.length; ++i) {
        await page.keyboard.press('Tab');
        order.push(await focused(page));
    }
    assert.deepEqual(order, ['Command1', 'Picture1', 'Text1', 'Text2', 'Text3', 'List1', 'List2', 'Command2', 'Command3']);

    await typicalUse(page);
    assert.equal((await copyAll(page)).text, table(2, 0, 0, 5));
    const shown = await page.$$eval('#List1 [role=option]', (rows) => rows.map((row) => row.textContent));
    assert.ok(shown.length >= 6);
    assert.deepEqual(shown, table(2, 0, 0, 5).split('\n').slice(0, shown.length));
    await close(page);
});
