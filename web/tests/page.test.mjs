// SPDX-License-Identifier: MIT
// The page in a real browser: the desktop's scenarios, rows compared with the table tool's, plot
// pixels compared with the core's raster as the desktop holds it (RASTER_DUMP), accessibility
// checked with axe-core.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { serve } from '../tools/serve.mjs';
import {
    axeSource, browser, browserName, chromium, choose, clipboardReadable, close, copiedHash, copyAll, description,
    enter, focused, open, origin, rasterDump, sha256, site, table, tableTool, text, translation,
    twips, typicalUse, value,
} from './harness.mjs';

test('every control has its design name, place and size', async () => {
    const page = await open();
    const expected = {
        Form1: [0, 0, 708, 573],
        Command3: twips(8520, 600, 1215, 375),
        Command2: twips(8640, 7560, 975, 495),
        List2: twips(7920, 1440, 2655, 735),
        List1: twips(8280, 4680, 2055, 1410),
        Text3: twips(9120, 3240, 735, 375),
        Text2: twips(9120, 3600, 735, 330),
        Text1: twips(9120, 2880, 735, 360),
        Picture1: twips(360, 480, 7575, 7575),
        Command1: twips(8400, 2160, 1335, 495),
        Label3: twips(8280, 4320, 2055, 375),
        Label2: twips(8160, 3600, 975, 375),
        // Sized to their captions: as the desktop window sizes them with Debian's IPA faces.
        Label1: [544, 192, 63, 20],
        Label6: [144, 8, 209, 23],
    };
    const places = await page.evaluate((ids) => {
        const form = document.getElementById('Form1').getBoundingClientRect();
        return Object.fromEntries(ids.map((id) => {
            const box = document.getElementById(id).getBoundingClientRect();
            return [id, [box.left - form.left, box.top - form.top, box.width, box.height]];
        }));
    }, Object.keys(expected));
    // Within a pixel: the final-x and initial-y boxes overlap in the design, which the page does not.
    for (const [id, place] of Object.entries(expected))
        place.forEach((edge, k) => assert.ok(Math.abs(places[id][k] - edge) <= 1, `${id}: ${places[id]} against ${place}`));
    const captions = await page.evaluate(() => ['Command1', 'Command2', 'Command3', 'Label1', 'Label2',
        'Label3', 'Label4', 'Label5', 'Label6'].map((id) => document.getElementById(id).textContent));
    assert.deepEqual(captions, ['Ready', 'End', 'Help', 'Initial =', 'final =', ' x      y', 'y', "y'",
        'Runge Kutta Method']);
    assert.deepEqual(await Promise.all(['Text1', 'Text3', 'Text2'].map((id) => value(page, id))), ['x1', 'y1', 'x2']);
    assert.deepEqual(await page.evaluate(() => ['Text4', 'Label4', 'Label5'].map((id) =>
        document.getElementById(id).getBoundingClientRect().width)), [0, 0, 0]);
    assert.equal(await focused(page), 'Command1');
    await page.click('#Command1');
    const legends = await page.evaluate(() => ['Label4', 'Label5'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
    }));
    assert.deepEqual(legends.map((place) => place.map(Math.round)), [[138, 42, 15, 21], [170, 42, 18, 21]]);
    await close(page);
});

test('the lists show a scroll bar when more rows than fit, as the desktop\'s; it moves the view only', async () => {
    const page = await open();
    const shown = () => page.$$eval('#List2 [role=option]', (rows) => rows.map((row) => row.textContent));
    const bar = await page.$eval('#List2', (list) => {
        const box = list.getBoundingClientRect();
        const bar = list.querySelector('.bar').getBoundingClientRect();
        const rows = [...list.querySelectorAll('[role=option]')].map((row) => row.getBoundingClientRect());
        const hit = document.elementFromPoint(bar.left + bar.width / 2, bar.top + bar.height / 2);
        return { width: bar.width, height: bar.height, right: box.right - list.clientLeft - bar.right,
            top: bar.top - box.top - list.clientTop, onTop: list.querySelector('.bar').contains(hit),
            rowsLeftOfIt: rows.every((row) => row.right <= bar.left), rowsInside: rows.every((row) => row.bottom <= bar.bottom) };
    });
    assert.deepEqual(bar, { width: 14, height: 47, right: 0, top: 0, onTop: true, rowsLeftOfIt: true, rowsInside: true });
    assert.deepEqual(await shown(), ["y' = - y", "y' = x - y", "y' = 2"]);
    const centre = (selector) => page.$eval(selector, (element) => {
        const r = element.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await page.mouse.click(...await centre('#List2 .bar .down'));
    assert.deepEqual(await shown(), ["y' = x - y", "y' = 2", "y' = sin(4x)"]);
    const [x, bottom] = await page.$eval('#List2 .bar .track', (track) => {
        const r = track.getBoundingClientRect();
        return [r.left + r.width / 2, r.bottom - 1];
    });
    await page.mouse.click(x, bottom);
    assert.deepEqual(await shown(), ["y' = sin(4x)", "y' = xcos(4x) -y", "y' = x/2 -sin(x+y)"]);
    const [thumbX, thumbY] = await centre('#List2 .bar .thumb');
    await page.mouse.move(thumbX, thumbY);
    await page.mouse.down();
    await page.mouse.move(thumbX, thumbY - 40, { steps: 4 });
    await page.mouse.up();
    assert.deepEqual(await shown(), ["y' = - y", "y' = x - y", "y' = 2"]);
    await page.mouse.click(...await centre('#List2 .bar .up'));
    // Nothing chosen, the focus where it was.
    assert.equal(await page.$$eval('#List2 [aria-selected=true]', (rows) => rows.length), 0);
    assert.equal(await focused(page), 'Command1');
    // The results list has one only once its rows outgrow it.
    assert.ok(await page.$eval('#List1 .bar', (bar) => bar.hidden));
    await typicalUse(page, 1, '0', '0', '0.25');
    assert.ok(await page.$eval('#List1 .bar', (bar) => bar.hidden));
    await enter(page, 'Text2', '0.3');
    assert.ok(!(await page.$eval('#List1 .bar', (bar) => bar.hidden)));
    await close(page);
});

test('Tab goes through the controls in the design order; the help box joins once shown', async () => {
    const page = await open();
    const order = async (count) => {
        await page.focus('#Command1');
        const ids = ['Command1'];
        for (let i = 1; i < count; ++i) {
            await page.keyboard.press('Tab');
            ids.push(await focused(page));
        }
        return ids;
    };
    assert.deepEqual(await order(9), ['Command1', 'Picture1', 'Text1', 'Text2', 'Text3', 'List1', 'List2',
        'Command2', 'Command3']);
    await page.click('#Command3');
    assert.deepEqual((await order(10)).slice(7), ['Command2', 'Text4', 'Command3']);
    await close(page);
});

test('typical use gives the table tool\'s rows, focus moves as the help text says', async () => {
    const page = await open();
    await choose(page, 1);
    await page.click('#Command1');
    assert.equal(await focused(page), 'Text1');
    assert.deepEqual(await Promise.all(['Text1', 'Text2', 'Text3'].map((id) => value(page, id))), ['', '', '']);
    await enter(page, 'Text1', '0');
    assert.equal(await focused(page), 'Text3');
    await enter(page, 'Text3', '0');
    assert.equal(await focused(page), 'Text2');
    await enter(page, 'Text2', '5');
    assert.equal(await focused(page), 'Text2');
    const copied = await copyAll(page);
    assert.equal(copied.text, table(2, 0, 0, 5));
    await page.waitForFunction(() => document.getElementById('RunStatus').textContent === '101 rows copied.');
    assert.match(copied.html, /<table[\s\S]*<td>4\.00674<\/td>/);
    // The list shows whole rows only, from the first, as the desktop's does after a run.
    const shown = await page.$$eval('#List1 [role=option]', (rows) => rows.map((row) => row.textContent));
    assert.deepEqual(shown, table(2, 0, 0, 5).split('\n').slice(0, shown.length));
    assert.equal(shown.length, 6);
    await close(page);
});

test('Ready keeps the values, runs accumulate, a final x before the initial x adds no rows', async () => {
    const page = await open();
    await typicalUse(page, 0, '0', '1', '1');
    await page.click('#Command1');
    await enter(page, 'Text2', '2');
    assert.equal((await copyAll(page)).text, table(1, 0, 1, 2));
    await enter(page, 'Text2', '0.3');
    assert.equal((await copyAll(page)).text, table(1, 0, 1, 2) + table(1, 0, 1, 0.3));
    await page.click('#Command1');
    await enter(page, 'Text1', '3');
    await enter(page, 'Text3', '0');
    await enter(page, 'Text2', '1');
    // No row, only the disabled option that says the list is empty.
    assert.deepEqual(await page.$$eval('#List1 [role=option]', (rows) => rows.map((row) => [row.textContent, row.ariaDisabled])),
        [['No rows', 'true']]);
    assert.match(await text(page, 'Text2Description'), / 1 .* 3|3.*1/);
    await close(page);
});

test('what is asked before the core has loaded is done once it has: a click, a menu', async () => {
    const page = await open({ held: true });
    await page.waitForFunction(() => document.activeElement?.id === 'Command1');
    await page.click('#Command1');
    await page.click('#Picture1', { button: 'right' });
    assert.equal(await page.$eval('#Menu', (menu) => menu.hidden), true);
    await page.evaluate(() => {
        window.trail = [];
        document.addEventListener('focusin', (event) => window.trail.push(event.target.id));
        window.releaseCore();
    });
    await page.waitForSelector('html[data-ready]');
    assert.deepEqual(await page.$$eval('#Menu:not([hidden]) [role=menuitem]', (items) => items.map((item) => item.textContent)),
        ['Copy Picture', 'Play y', 'Play y′']);
    await page.keyboard.press('Escape');
    // In the order asked: Ready's focus move, the menu, then back to the plot.
    assert.deepEqual(await page.evaluate(() => window.trail), ['Text1', '', 'Picture1']);
    await close(page);
});

test('the results list\'s menu greys what cannot be taken, and an item that is off does nothing', async () => {
    const page = await open();
    const offered = () => page.$$eval('#Menu:not([hidden]) [role=menuitem]',
        (all) => all.map((item) => `${item.textContent}${item.ariaDisabled === 'true' ? ' (off)' : ''}`));
    const menu = async () => {
        await page.click('#List1', { button: 'right' });
        await page.waitForSelector('#Menu:not([hidden])');
        return offered();
    };
    const selected = () => page.$$eval('#List1 [role=option][aria-selected=true]', (rows) => rows.length);
    assert.deepEqual(await menu(), ['Copy (off)', 'Select All (off)']);
    await page.keyboard.press('Escape');
    await typicalUse(page, 1, '0', '0', '1');
    assert.deepEqual(await menu(), ['Copy (off)', 'Select All']);
    await page.click('#Menu [role=menuitem]'); // Copy, off: the menu stays, as a desktop menu does
    assert.equal(await page.$eval('#Menu', (element) => element.hidden), false);
    assert.equal(await selected(), 0);
    await page.keyboard.press('Escape');
    await menu();
    await page.click('#Menu [role=menuitem]:nth-child(2)');
    assert.ok(await selected() > 0);
    assert.deepEqual(await menu(), ['Copy', 'Select All']);
    await page.keyboard.press('Escape');
    await close(page);
});

test('Shift+F10 opens the focused list\'s or plot\'s menu, and Escape gives the focus back', async () => {
    const page = await open();
    await typicalUse(page);
    // Whatever context-menu event the browser sends after the keys (Firefox sends one to the
    // page's menu, which has the focus by then) must not open the browser's own menu as well.
    await page.evaluate(() => {
        window.browserMenus = [];
        window.addEventListener('contextmenu', (event) => {
            if (!event.defaultPrevented) window.browserMenus.push(event.target.id || event.target.tagName);
        });
    });
    for (const [id, items] of [['List1', ['Copy', 'Select All']], ['Picture1', ['Copy Picture', 'Play y', 'Play y′']]]) {
        await page.focus(`#${id}`);
        await page.keyboard.down('Shift');
        await page.keyboard.press('F10');
        await page.keyboard.up('Shift');
        assert.deepEqual(await page.$$eval('#Menu:not([hidden]) [role=menuitem]', (all) => all.map((item) => item.textContent)),
            items, id);
        // As Firefox does: the key's context-menu event, at the item that has the focus now.
        const prevented = await page.evaluate(() => !document.activeElement.dispatchEvent(
            new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
        assert.ok(prevented, `the browser's menu would open over ${id}'s`);
        await page.keyboard.press('Escape');
        assert.equal(await focused(page), id);
    }
    assert.deepEqual(await page.evaluate(() => window.browserMenus), []);
    await close(page);
});

test('what waits for the core waits for a message to be dismissed too', async () => {
    const page = await open({ held: true });
    await page.$eval('#Text1', (box) => { box.focus(); box.select(); });
    await page.keyboard.type('1e999');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    await page.evaluate(() => window.releaseCore());
    await page.waitForSelector('html[data-ready]');
    // Each Enter's message in turn: the second is shown once the first is dismissed.
    for (let shown = 0; shown < 2; ++shown) {
        await page.waitForFunction(() => document.getElementById('Message').open);
        await page.keyboard.press('Enter');
    }
    assert.equal(await page.$eval('#Message', (dialog) => dialog.open), false);
    assert.equal(await focused(page), 'Text1');
    await close(page);
});

test('nothing committed: a run from x = 0 with y unset', async () => {
    const page = await open();
    await enter(page, 'Text2', '1');
    const rows = (await copyAll(page)).text.split('\n');
    assert.equal(rows.length, 22);
    assert.equal(rows[20], '1.00    0.00000');
    await close(page);
});

test('a run of 1,000,000 passes answers input meanwhile and ends with the table tool\'s rows', async () => {
    const page = await open();
    await choose(page, 5);
    await page.click('#Command1');
    await enter(page, 'Text1', '0');
    await enter(page, 'Text3', '0');
    await page.evaluate(() => {
        window.seen = { typedWhileRunning: false, progress: 0 };
        document.getElementById('Text1').addEventListener('input', () => {
            window.seen.typedWhileRunning ||= document.documentElement.dataset.running === 'true';
        });
        const progress = document.getElementById('Progress');
        new MutationObserver(() => {
            window.seen.progress += 1;
            window.seen.outOf = progress.getAttribute('aria-valuemax');
        }).observe(progress, { attributes: true, attributeFilter: ['aria-valuenow'] });
    });
    await page.$eval('#Text2', (element) => { element.focus(); element.select(); });
    await page.keyboard.type('49999.96');
    // Where to click is found before the run: found during it, each question to the page waits
    // for a slice, and the run could end before the click lands.
    const initialX = await page.$eval('#Text1', (element) => {
        const box = element.getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];
    });
    await page.keyboard.press('Enter');
    await page.mouse.click(...initialX);
    await page.keyboard.type('7');
    await page.waitForFunction(() => !document.documentElement.dataset.running, { timeout: 120_000 });
    const seen = await page.evaluate(() => window.seen);
    assert.ok(seen.typedWhileRunning, 'typing during the run reached the box');
    assert.ok(seen.progress > 1, 'the progress moved');
    assert.equal(seen.outOf, '1000000', 'the progress counts to the rows the run makes');
    const expected = table(6, 0, 0, 49999.96).split('\n');
    assert.equal(expected.length, 1_000_001);
    // The last rows as the list shows them after End, and, where copying a million rows is
    // quick enough, all of them.
    await page.focus('#List1');
    await page.keyboard.press('End');
    const shown = await page.$$eval('#List1 [role=option]', (rows) => rows.map((row) =>
        [row.textContent, row.getAttribute('aria-posinset'), row.getAttribute('aria-setsize')]));
    assert.deepEqual(shown, expected.slice(-7, -1).map((row, k) => [row, String(999_995 + k), '1000000']));
    if (chromium) assert.equal(await copiedHash(page), sha256(expected.join('\n')));
    await close(page);
});

const plotHash = (page) => page.evaluate(async () => {
    const canvas = document.getElementById('Plot');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = await crypto.subtle.digest('SHA-256', bytes);
    return { width: canvas.width, height: canvas.height,
        hash: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('') };
});
const desktopPlot = (ratio, ...steps) =>
    execFileSync(rasterDump, ['501', '501', String(ratio), ...steps], { maxBuffer: 1 << 26 });

test('more rows than a spreadsheet holds are not copied, and the message says why', async () => {
    for (const [languages, japanese] of [[['en-GB'], false], [['ja'], true]]) {
        const page = await open({ languages });
        await page.click('#Command1');
        await enter(page, 'Text1', '0');
        await enter(page, 'Text3', '1');
        await enter(page, 'Text2', '49999.96'); // 1,000,000 rows, as many as a run makes
        await enter(page, 'Text2', '2428.81'); // and 48,577 more
        if (clipboardReadable) {
            await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
            await page.evaluate(() => navigator.clipboard.writeText('before'));
        }
        const copied = await copyAll(page);
        assert.deepEqual(copied, { text: '', html: '' });
        if (clipboardReadable) assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'before');
        assert.ok(await page.$eval('#Message', (dialog) => dialog.open));
        const source = 'The %1 selected rows were not copied: a spreadsheet holds at most %2 rows. ' +
            'Select fewer rows, or print the whole table with the command zudozurize-table.';
        const expected = (japanese ? translation(source) : source).replace('%1', '1,048,577').replace('%2', '1,048,576');
        assert.equal(await text(page, 'MessageText'), expected);
        assert.equal(await page.evaluate(() => document.documentElement.lang), japanese ? 'ja' : 'en');
        assert.equal(await focused(page), 'MessageOk');
        await page.keyboard.press('Enter');
        assert.ok(!(await page.$eval('#Message', (dialog) => dialog.open)));
        assert.equal(await focused(page), 'List1');
        // The list's menu refuses in the same words.
        await page.click('#List1', { button: 'right' });
        await page.keyboard.press('Enter');
        assert.ok(await page.$eval('#Message', (dialog) => dialog.open));
        assert.equal(await text(page, 'MessageText'), expected);
        await page.keyboard.press('Enter');
        await close(page);
    }
});

for (const ratio of [1, 2]) {
    test(`the plot's pixels are the desktop's at device pixel ratio ${ratio}`, async () => {
        const page = await open({ ratio });
        // The first frame that shows the page ready shows the core's plot, not an empty canvas;
        // then a run before any Ready draws on the bare background.
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
        assert.deepEqual(await plotHash(page), { width: 501 * ratio, height: 501 * ratio, hash: sha256(desktopPlot(ratio)) });
        await enter(page, 'Text2', '3');
        assert.deepEqual(await plotHash(page), { width: 501 * ratio, height: 501 * ratio,
            hash: sha256(desktopPlot(ratio, 'Text2=3')) });
        await typicalUse(page, 5, '-2', '3', '18');
        await enter(page, 'Text2', '2');
        const desktop = desktopPlot(ratio, 'equation=5', 'ready', 'Text1=-2', 'Text3=3', 'Text2=18', 'Text2=2');
        assert.deepEqual(await plotHash(page), { width: 501 * ratio, height: 501 * ratio, hash: sha256(desktop) });
        // On screen too: one canvas pixel to one device pixel, never smoothed (the legends,
        // which lie over the plot, set aside).
        if (chromium) {
            await page.$$eval('#Label4, #Label5', (labels) => labels.forEach((l) => { l.style.visibility = 'hidden'; }));
            const box = await page.$eval('#Plot', (element) => {
                const r = element.getBoundingClientRect();
                return { x: r.left, y: r.top, width: r.width, height: r.height };
            });
            const png = await page.screenshot({ clip: box, encoding: 'base64' });
            const screen = await page.evaluate(async (data) => {
                const png = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
                const bitmap = await createImageBitmap(new Blob([png], { type: 'image/png' }));
                const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                const context = canvas.getContext('2d');
                context.drawImage(bitmap, 0, 0);
                const digest = await crypto.subtle.digest('SHA-256', context.getImageData(0, 0, bitmap.width, bitmap.height).data);
                return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
            }, png);
            assert.equal(screen, sha256(desktop));
        }
        await close(page);
    });
}

test('descriptions, announcements and messages in Japanese and English', async () => {
    for (const [languages, japanese] of [[['ja-JP', 'en'], true], [['fr-FR', 'en-GB', 'ja'], false]]) {
        const page = await open({ languages });
        await typicalUse(page, 0, '0', '1', '1');
        const oneRun = japanese ? translation('The plot shows one run: %1') : 'The plot shows one run: %1';
        assert.ok((await description(page, 'Picture1')).startsWith(oneRun.split('%1')[0]));
        // Ready's own announcement comes first; the run's replaces it a moment later, with the
        // rows it added.
        const added = japanese ? translation('%1 %2 rows added.') : '%1 %2 rows added.';
        await page.waitForFunction((pattern) => document.getElementById('RunStatus').textContent ===
            pattern.replace('%1', document.getElementById('Picture1').getAttribute('aria-description')).replace('%2', '21'), {}, added);
        // The document is in the language of its words; the design's captions stay English.
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
            ...['Command1', 'Command2', 'Command3', 'Label6'].map((id) => document.getElementById(id).lang),
            document.getElementById('Text4').lang]), [japanese ? 'ja' : 'en', 'en', 'en', 'en', 'en', 'ja']);
        assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 6);
        await enter(page, 'Text1', '1e999');
        assert.ok(await page.$eval('#Message', (dialog) => dialog.open));
        assert.equal(await page.$eval('#Text1', (box) => box.getAttribute('aria-label')),
            japanese ? translation('Initial x') : 'Initial x');
        assert.equal(await page.$eval('#Progress', (bar) => bar.getAttribute('aria-label')),
            japanese ? translation('Progress of the run') : 'Progress of the run');
        const initialX = japanese ? translation('initial x') : 'initial x';
        assert.ok((await text(page, 'MessageText')).includes(initialX));
        await page.keyboard.press('Enter');
        assert.equal(await focused(page), 'Text1');
        await close(page);
    }
});

test('Help shows the help text; End ends the page, which says how to start again', async () => {
    const page = await open();
    await page.click('#Command3');
    await page.click('#Command3');
    assert.equal(await value(page, 'Text4'),
        '関数を選ぶ         Ready をクリック      Initial ｘ を入力 Enter    Initial y を入力 Enter  Final ｘ を入力 Enter');
    // Heard in the user's language, while the box keeps the design's text.
    await page.waitForFunction(() => document.getElementById('RunStatus').textContent.startsWith('Help text shown: choose'));
    // A tab is the user's: closing it would quit a browser where it is the only one (a tab a
    // script opened, as here, would close).
    await page.evaluate(() => { window.close = () => { window.closeAsked = true; }; });
    await typicalUse(page);
    await page.click('#Command2');
    assert.ok(await page.$eval('#Form1', (form) => form.hidden));
    assert.ok((await text(page, 'EndedText')).length > 0);
    assert.equal(await focused(page), 'StartAgain');
    // The button the focus lands on says that the program has ended.
    assert.equal(await page.$eval('#StartAgain', (button) => button.getAttribute('aria-describedby')), 'EndedText');
    await new Promise((resolve) => setTimeout(resolve, 4500));
    assert.equal(await page.evaluate(() => window.closeAsked ?? false), false);
    // End itself asks nothing before the page goes.
    await Promise.all([page.waitForNavigation(), page.click('#StartAgain')]);
    await page.waitForSelector('html[data-ready]');
    assert.equal(await focused(page), 'Command1');
    await close(page);
});

test('axe-core finds no violation of WCAG 2.2 A and AA, before and after a run', async () => {
    const page = await open();
    const check = async () => {
        const violations = await page.evaluate(async (source) => {
            if (!window.axe) (0, eval)(source);
            const result = await window.axe.run(document, { runOnly: { type: 'tag',
                values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'] } });
            return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
        }, axeSource);
        assert.deepEqual(violations, []);
    };
    await check();
    await typicalUse(page);
    await page.click('#Command3');
    await check();
    await page.evaluate(() => { window.violations = []; });
    await close(page);
});

test('the boxes offer a keyboard with digits, a minus and "." and commit with its Enter key', async () => {
    const page = await open();
    const hints = await page.evaluate(() => ['Text1', 'Text3', 'Text2'].map((id) => {
        const box = document.getElementById(id);
        return [box.type, box.inputMode, box.enterKeyHint, box.autocapitalize, box.spellcheck];
    }));
    // Not "decimal" nor "numeric": those pads lack a minus on iPhones.
    assert.deepEqual(hints, [['text', 'text', 'next', 'none', false], ['text', 'text', 'next', 'none', false],
        ['text', 'text', 'go', 'none', false]]);
    // What such a keyboard types, and its Enter, commit as on the desktop.
    await typicalUse(page, 2, '-1.5', '-0.25', '-1');
    assert.equal((await copyAll(page)).text, table(3, -1.5, -0.25, -1));
    await close(page);
});

if (chromium) {
    test('screen readers find list boxes with options, the plot as an image with its description', async () => {
        const page = await open();
        await typicalUse(page, 0, '0', '1', '1');
        const tree = await page.accessibility.snapshot({ interestingOnly: false });
        const found = [];
        const walk = (node) => {
            if (['listbox', 'image', 'textbox', 'button', 'status'].includes(node.role))
                found.push([node.role, node.name, node.description ?? '',
                    (node.children ?? []).filter((child) => child.role === 'option').map((child) => child.name)]);
            (node.children ?? []).forEach(walk);
        };
        walk(tree);
        const plotDescription = await description(page, 'Picture1');
        const rows = table(1, 0, 1, 1).split('\n').slice(0, 6).map((row) => row.split(/ +/))
            .map(([x, y]) => `x, y: ${x}, ${y}`);
        assert.deepEqual(found.filter(([role]) => role !== 'status'), [
            ['button', 'Ready', '', []],
            ['image', 'Plot area', plotDescription, []],
            ['textbox', 'Initial x', '', []],
            ['textbox', 'Final x', plotDescription, []],
            ['textbox', 'Initial y', '', []],
            ['listbox', 'Results', '', rows],
            ['listbox', 'Equations', '', ["y' = - y", "y' = x - y", "y' = 2"]],
            ['button', 'End', '', []],
            ['button', 'Help', '', []],
        ]);
        assert.match(plotDescription, /0\.36788/);
        const spoken = [];
        const options = (node) => {
            if (node.role === 'option' && node.description) spoken.push(node.description);
            (node.children ?? []).forEach(options);
        };
        options(tree);
        assert.deepEqual(spoken, ['y prime equals minus y', 'y prime equals x minus y', 'y prime equals 2']);
        await close(page);
    });
}

// What a screen reader is given as each row becomes current: an element of its own (a reused
// element whose text changes is not spoken again) named with what its numbers are.
test('every row becomes current as an element of its own, named with its x and y', async () => {
    for (const [languages, japanese] of [[['en-US'], false], [['ja-JP'], true]]) {
        const page = await open({ languages });
        await choose(page, 0);
        await page.click('#Command1');
        // The empty list says so.
        assert.equal(await page.$eval('#List1', (list) => list.getAttribute('aria-description')),
            japanese ? translation('No rows') : 'No rows');
        await enter(page, 'Text1', '0');
        await enter(page, 'Text3', '1');
        await enter(page, 'Text2', '5');
        assert.equal(await page.$eval('#List1', (list) => list.getAttribute('aria-description')), null);
        const rows = table(1, 0, 1, 5).split('\n').filter(Boolean).map((row) => row.split(/ +/));
        const name = japanese ? translation('x, y: %1, %2') : 'x, y: %1, %2';
        await page.evaluate(() => { window.shown = new Map(); });
        // The current row's element, remembered with the row it stood for.
        const current = () => page.evaluate(() => {
            const list = document.getElementById('List1');
            const element = document.getElementById(list.getAttribute('aria-activedescendant'));
            const row = Number(element.getAttribute('aria-posinset')) - 1;
            const before = window.shown.get(element);
            window.shown.set(element, row);
            return { row, before: before ?? row, label: element.getAttribute('aria-label'), role: element.role ?? element.getAttribute('role'),
                owned: list.getAttribute('aria-owns').split(' ').includes(element.id), setsize: element.getAttribute('aria-setsize') };
        });
        await page.focus('#List1');
        const steps = [...Array(10).fill(['ArrowDown']), ['End', 100], ['Home', 0], ['PageDown'], ['PageDown'], ['ArrowUp']];
        let expected = -1;
        for (const [key, row] of steps) {
            await page.keyboard.press(key);
            const seen = await current();
            if (key === 'PageDown') assert.ok(seen.row > expected, key);
            expected = row ?? (key === 'ArrowDown' ? expected + 1 : key === 'ArrowUp' ? expected - 1 : seen.row);
            assert.equal(seen.row, expected, key);
            assert.equal(seen.before, seen.row, `row ${seen.row} shown by the element of row ${seen.before}`);
            assert.equal(seen.label, name.replace('%1', rows[expected][0]).replace('%2', rows[expected][1]));
            assert.ok(seen.owned && seen.setsize === '101' && seen.role === 'option');
        }
        // A click makes a row current the same way.
        const box = await page.$eval('#List1-row-' + expected, (row) => { const r = row.getBoundingClientRect(); return [r.x, r.y]; });
        await page.mouse.click(box[0] + 10, box[1] + 20);
        assert.equal((await current()).row, expected + 1);
        await close(page);
    }
});

test('leaving the page with rows asks first; End and an empty list do not', async () => {
    const page = await open();
    const asks = () => page.evaluate(() => !window.dispatchEvent(new Event('beforeunload', { cancelable: true })));
    assert.equal(await asks(), false);
    await typicalUse(page);
    assert.equal(await asks(), true);
    if (chromium) {
        // The browser's own question, answered "stay": the rows are still there.
        page.once('dialog', (dialog) => { assert.equal(dialog.type(), 'beforeunload'); dialog.dismiss(); });
        await page.reload({ timeout: 2000 }).catch(() => {});
        assert.equal(await page.$$eval('#List1 [role=option]', (options) => options.length), 6);
    }
    await page.click('#Command1');
    assert.equal(await asks(), false);
    await typicalUse(page);
    await page.click('#Command2');
    assert.equal(await asks(), false);
    await close(page);
});

test('End closes the window of an installed app, after saying that the program has ended', async () => {
    const page = await open();
    await page.evaluate(() => {
        const matches = window.matchMedia.bind(window);
        window.matchMedia = (query) => (query.includes('display-mode: standalone') ? { matches: true } : matches(query));
        window.close = () => { window.closedAt = document.activeElement.id; };
    });
    await page.click('#Command2');
    assert.equal(await page.evaluate(() => window.closedAt ?? null), null);
    await page.waitForFunction(() => window.closedAt, { timeout: 10_000 });
    assert.equal(await page.evaluate(() => window.closedAt), 'StartAgain');
    await close(page);
});

// The minus that kana mode types, and the other forms of the table, start the run where the
// same number in ASCII does.
test('numbers typed as Japanese input methods type them read as on the desktop', async () => {
    const cases = readFileSync(new URL('../../tests/kana_numbers.txt', import.meta.url), 'utf8')
        .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));
    assert.ok(cases.some(([, typed]) => typed.startsWith('ー')));
    const page = await open({ languages: ['ja-JP'] });
    for (const [name, typed, ascii] of cases) {
        await page.click('#Command1');
        await page.$eval('#Text1', (box, value) => {
            box.value = value;
            box.dispatchEvent(new InputEvent('input', { bubbles: true, data: value, inputType: 'insertText' }));
        }, typed);
        await page.focus('#Text1');
        await page.keyboard.press('Enter');
        await enter(page, 'Text3', '0');
        await enter(page, 'Text2', ascii);
        const first = (await copyAll(page)).text.split('\n')[0];
        assert.equal(first, table(3, ascii, 0, ascii).split('\n')[0], name);
    }
    await close(page);
});

// The Gothic faces have no bold; each browser must still draw the bold captions bold.
test('bold captions are drawn bold', async () => {
    const page = await open();
    const ink = async () => {
        const png = await page.screenshot({ clip: await page.$eval('#Command1', (button) => {
            const r = button.getBoundingClientRect();
            return { x: r.left + 4, y: r.top + 4, width: r.width - 8, height: r.height - 8 };
        }), encoding: 'base64' });
        return page.evaluate(async (data) => {
            const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: 'image/png' }));
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d');
            context.drawImage(bitmap, 0, 0);
            const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
            let dark = 0;
            for (let i = 0; i < pixels.length; i += 4) dark += 255 - pixels[i + 1];
            return dark;
        }, png);
    };
    const bold = await ink();
    // The same caption in the face's own regular weight, as Firefox drew it.
    await page.evaluate(() => {
        const button = document.getElementById('Command1');
        button.style.fontWeight = 'normal';
        button.style.webkitTextStroke = '0';
        button.blur();
    });
    const regular = await ink();
    assert.ok(bold > regular * 1.15, `bold ${bold}, regular ${regular}`);
    await close(page);
});

test('taps choose, focus and press as clicks do', async () => {
    const page = await open({ touch: true });
    const centre = async (selector) => page.$eval(selector, (element) => {
        const r = element.getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await page.touchscreen.tap(...await centre('#List2-row-2'));
    assert.equal(await page.$eval('#List2-row-2', (row) => row.getAttribute('aria-selected')), 'true');
    await page.touchscreen.tap(...await centre('#Command1'));
    assert.equal(await focused(page), 'Text1');
    await enter(page, 'Text1', '0');
    await enter(page, 'Text3', '0');
    await enter(page, 'Text2', '2');
    assert.equal((await copyAll(page)).text, table(3, 0, 0, 2));
    await close(page);
});

// The picture the page hands to the clipboard, by Ctrl+C or from the plot's context menu, as
// {width, differing, legendRed}: how many pixels below the legends differ from the plot's, and
// whether the red legend was drawn over it. From the system clipboard when `fromClipboard`.
async function copiedPicture(page, how, fromClipboard) {
    await page.evaluate(() => {
        window.handed = null;
        document.getElementById('RunStatus').textContent = '';
        const write = navigator.clipboard.write.bind(navigator.clipboard);
        navigator.clipboard.write = (items) => {
            window.handed = items;
            return write(items);
        };
    });
    if (how === 'keys') {
        await page.focus('#Picture1');
        await page.keyboard.down('Control');
        await page.keyboard.press('c');
        await page.keyboard.up('Control');
    } else {
        await page.click('#Picture1', { button: 'right' });
        await page.keyboard.press('Enter');
    }
    // The announcement follows the clipboard's acceptance of the picture.
    await page.waitForFunction(() => document.getElementById('RunStatus').textContent === 'Picture of the plot copied.');
    const result = await page.waitForFunction(async (fromClipboard) => {
        const items = fromClipboard ? await navigator.clipboard.read().catch(() => []) : window.handed ?? [];
        if (items.length === 0 || !items[0].types.includes('image/png')) return null;
        const bitmap = await createImageBitmap(await items[0].getType('image/png'));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const copied = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const plot = document.getElementById('Plot');
        const shown = plot.getContext('2d').getImageData(0, 0, plot.width, plot.height).data;
        const label = document.getElementById('Label5').getBoundingClientRect();
        const below = Math.ceil(label.bottom - plot.getBoundingClientRect().top) * plot.width * 4;
        let differing = 0;
        for (let i = below; i < shown.length; ++i) if (copied[i] !== shown[i]) ++differing;
        let red = 0;
        for (let i = 0; i < below; i += 4) if (copied[i] === 255 && copied[i + 1] === 0 && copied[i + 2] === 0) ++red;
        return { width: bitmap.width, differing, legendRed: red > 0 };
    }, { polling: 100, timeout: 10_000 }, fromClipboard);
    return result.jsonValue();
}

test('the picture is copied as a PNG of the plot with its legends, by keys and by its menu', async () => {
    const page = await open();
    await typicalUse(page);
    for (const how of ['keys', 'menu'])
        assert.deepEqual(await copiedPicture(page, how, false), { width: 501, differing: 0, legendRed: true }, how);
    await close(page);
});

test('the system clipboard holds the copied picture', {
    skip: clipboardReadable ? false : 'headless Firefox gives a page nothing back from navigator.clipboard.read(), and WebDriver BiDi cannot grant clipboard-read',
}, async () => {
    const page = await open();
    await browser.defaultBrowserContext().overridePermissions(origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await typicalUse(page);
    assert.deepEqual(await copiedPicture(page, 'keys', true), { width: 501, differing: 0, legendRed: true });
    await close(page);
});

test('after one visit the page works offline, under its Content-Security-Policy', async () => {
    // A server of its own, which then stops: nothing can come from the network any more, not
    // even what the browser asks for on its own (a service worker's update check).
    const own = await serve(site, 0);
    const at = `http://127.0.0.1:${own.address().port}`;
    const page = await open({ at });
    const response = await page.reload({ waitUntil: 'load' });
    assert.match(response.headers()['content-security-policy'] ?? '', /script-src 'self' 'wasm-unsafe-eval'/);
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.close();
    own.closeAllConnections();
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('html[data-ready]');
    await typicalUse(page);
    assert.equal((await copyAll(page)).text, table(2, 0, 0, 5));
    const stored = await page.evaluate(async () => [localStorage.length, sessionStorage.length,
        document.cookie, (await indexedDB.databases?.() ?? []).length]);
    assert.deepEqual(stored, [0, 0, '', 0]);
    await close(page);
});

test('the local server serves its folder and nothing beside it, and survives a malformed path', async () => {
    const top = mkdtempSync(join(tmpdir(), 'zudozurize-serve-'));
    mkdirSync(join(top, 'site'));
    mkdirSync(join(top, 'site2'));
    writeFileSync(join(top, 'site', 'index.html'), 'page');
    writeFileSync(join(top, 'site2', 'secret'), 'secret');
    const local = await serve(join(top, 'site'), 0);
    const at = `http://127.0.0.1:${local.address().port}`;
    const statuses = [];
    for (const path of ['/', '/..%2Fsite2%2Fsecret', '/%2e%2e/site2/secret', '/%E0', '/'])
        statuses.push((await fetch(at + path)).status);
    local.close();
    rmSync(top, { recursive: true, force: true });
    assert.deepEqual(statuses, [200, 403, 404, 400, 200]);
});
