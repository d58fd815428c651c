// SPDX-License-Identifier: MIT
// What a blind student hears: the whole task with Orca in a real browser window (BROWSER:
// chromium or firefox), in English and in Japanese, keys typed through the X server. Each step
// checks the utterances that came after its keys. Run directly with node (not node --test), so
// that a desktop that cannot start skips with status 77.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import puppeteer from 'puppeteer-core';
import { serve } from '../tools/serve.mjs';
import { Session, missing, until } from './speech.mjs';

const browserName = process.env.BROWSER ?? 'chromium';
const chromium = browserName === 'chromium';
const site = process.env.SITE;
const tableTool = process.env.TABLE_TOOL;
const catalogue = readFileSync(new URL('../../translations/zudozurize_ja.ts', import.meta.url), 'utf8');

const decode = (text) => text.replace(/&quot;/g, '"').replace(/&apos;/g, "'").replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>').replace(/&amp;/g, '&');
const encode = (text) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;');
const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// A text in the page's language, from the catalogue the page is built with.
const translation = (source) => decode(catalogue.match(
    new RegExp(`<source>${escape(encode(source))}</source>\\s*<translation>([^<]*)</translation>`))[1]);
const say = (language, source) => (language === 'ja' ? translation(source) : source);
// A menu entry as heard: without its mnemonic, "&Copy" or "コピー(&C)".
const entry = (text) => text.replace(/\(&.\)/, '').replace('&', '');
// A sentence with %1.. in it, as a pattern that any number or text fills.
const sentence = (text) => new RegExp(text.split(/%\d/).map((part) => escape(part).replace(/\s+/g, '\\s*'))
    .join('.+?'));
// Speech may come with full-width marks made plain ("：" as ":").
const flat = (lines) => lines.join(' ').normalize('NFKC').replace(/\s+/g, ' ');
const occurrences = (text, part) => flat([text]).split(flat([part])).length - 1;
// A number heard as itself, not as part of a longer one.
const number = (text) => new RegExp(`(^|[^0-9.])${escape(text)}(?![0-9])`);
const hasRow = (heard, [x, y]) => number(x).test(heard) && number(y).test(heard);

// The equations as they are spoken, in the catalogue's order.
const spokenEquations = [...catalogue.matchAll(/<source>(y prime equals [^<]*)<\/source>/g)].map((m) => decode(m[1]));

const transcript = [];

async function desktop(language) {
    const reason = missing();
    if (reason) return { reason };
    // A second try: on a machine busy with other tests, Orca's first start can outlast the wait.
    let failure;
    for (let attempt = 0; attempt < 2; ++attempt) {
        try {
            return { session: await Session.start(language) };
        } catch (error) {
            failure = error;
        }
    }
    return { reason: `the screen reader's desktop did not start: ${failure.message}` };
}

async function openBrowser(session, language, url) {
    const common = { headless: false, defaultViewport: null, protocolTimeout: 60_000 };
    if (chromium) {
        return puppeteer.launch({
            ...common, executablePath: '/usr/lib/chromium/chromium',
            env: { ...session.env, LANGUAGE: language },
            ignoreDefaultArgs: ['--enable-automation'],
            args: ['--no-sandbox', '--no-first-run', '--force-renderer-accessibility', '--disable-gpu',
                `--lang=${language === 'ja' ? 'ja' : 'en-US'}`, '--window-position=0,0', '--window-size=1100,900', url],
        });
    }
    return puppeteer.launch({
        ...common, browser: 'firefox', executablePath: '/usr/bin/firefox-esr',
        env: { ...session.env, GNOME_ACCESSIBILITY: '1' },
        extraPrefsFirefox: { 'intl.accept_languages': language === 'ja' ? 'ja' : 'en-US, en' },
        args: ['--width=1100', '--height=900', url],
    });
}

for (const language of ['en', 'ja']) {
    const { session, reason } = await desktop(language);
    if (!session) {
        console.log(`SKIP: ${reason}`);
        process.exit(77);
    }
    const server = await serve(site, 0);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const rows = execFileSync(tableTool, ['1', '0', '1', '5'], { env: { ...process.env, LANG: 'C' } })
        .toString().trim().split('\n').map((line) => line.trim().split(/\s+/)).filter(([x]) => /^-?\d/.test(x));
    const words = (source) => say(language, source);
    const equations = (language === 'ja' ? spokenEquations.map(translation) : spokenEquations).map((e) => flat([e]));
    let browser;
    let page;

    const focused = () => page.evaluate(() => document.activeElement?.id ?? '');
    const started = Date.now();
    const log = (step, keys, lines) => transcript.push(`${((Date.now() - started) / 1000).toFixed(1)}s `
        + `${browserName} ${language} ${step} [${keys}]: ${lines.join(' | ')}`);
    // Presses keys and returns what was heard after the last of them.
    const press = async (step, keys, options) => {
        const mark = session.mark();
        session.key(...keys);
        const lines = await session.heard(mark, options);
        log(step, keys.join(' '), lines);
        return flat(lines);
    };
    // Moves the focus with key until the element with id has it; what was heard on arriving.
    const reach = async (step, key, id) => {
        for (let i = 0; i < 12; ++i) {
            const mark = session.mark();
            session.key(key);
            await sleep(250);
            if (await focused() === id) {
                const lines = await session.heard(mark);
                log(step, `${key} to ${id}`, lines);
                return flat(lines);
            }
        }
        throw new Error(`${key} never reached ${id}`);
    };
    const typeInto = async (text) => {
        const before = await focused();
        session.type(text);
        session.key('Return');
        await until(async () => (await focused()) !== before, 'the focus to move on');
    };
    const idle = () => until(() => page.evaluate(() => !document.documentElement.dataset.running
        && !!document.documentElement.dataset.ready), 'the page to be idle', 60_000);
    const pageText = (id) => page.$eval(`#${id}`, (element) => element.textContent);
    const running = () => browser.connected && browser.process()?.exitCode === null;

    await test(`${browserName}, ${language}: the task as Orca speaks it`, { timeout: 240_000 }, async (t) => {
        try {
            const mark = session.mark();
            browser = await openBrowser(session, language, url);
            page = await until(async () => (await browser.pages()).find((p) => p.url().startsWith(url)), 'the page');
            await until(() => page.evaluate(() => !!document.documentElement.dataset.ready), 'the page to load', 60_000);
            await session.activate('ZudozUrize');
            const loaded = flat(await session.heard(mark, { first: 5000, quiet: 800 }));
            log('a', 'load', [loaded]);
            await page.evaluate(() => { window.notReloaded = true; });

            await t.test('a. on loading, the focused Ready button is spoken', () => {
                assert.match(loaded, /Ready/);
            });

            // most: how often the description may be heard. Firefox tells of a changed description
            // only when it is next asked for, as the plot takes the focus, and Orca then says it
            // again (its check for an unchanged description never matches).
            const plotOnce = async (step, heard, most = 1) => {
                const description = await page.$eval('#Picture1', (plot) => plot.getAttribute('aria-description'));
                await t.test(`${step}. the plot's name and its description, ${most === 1 ? 'once' : 'heard'}`, () => {
                    assert.match(heard, new RegExp(escape(words('Plot area'))));
                    assert.ok(description.length > 0);
                    const times = occurrences(heard, description);
                    assert.ok(times >= 1 && times <= most, `"${description}" ${times} times in "${heard}"`);
                });
            };
            await plotOnce('b', await press('b', ['Tab']));

            const toEquations = await reach('c', 'Tab', 'List2');
            const downEquations = [];
            for (let i = 0; i < 5; ++i) downEquations.push(await press('c', ['Down']));
            const homeEquation = await press('c', ['Home']);
            await t.test('c. each equation is spoken as mathematics as the arrows reach it', () => {
                assert.match(toEquations, new RegExp(escape(words('Equations'))));
                // The first Down reaches the first or the second row, as the list had no current row.
                const first = equations.findIndex((equation) => downEquations[0].includes(equation));
                assert.ok(first === 0 || first === 1, `the first or second equation in "${downEquations[0]}"`);
                downEquations.forEach((heard, k) => assert.ok(heard.includes(equations[first + k]),
                    `"${equations[first + k]}" in "${heard}"`));
                assert.ok(homeEquation.includes(equations[0]), `"${equations[0]}" in "${homeEquation}"`);
            });

            await reach('d', 'shift+Tab', 'Command1');
            const afterReady = await press('d', ['Return'], { first: 4000 });
            await typeInto('0');
            await typeInto('1');
            const beforeRun = session.mark();
            session.type('5');
            session.key('Return');
            await sleep(300);
            await idle();
            const runHeard = flat(await session.heard(beforeRun, { first: 5000, quiet: 1200 }));
            log('d', '5 Return', [runHeard]);
            const status = await pageText('RunStatus');
            await t.test('d. Ready and the run are announced, with the rows the run added', () => {
                assert.match(afterReady, sentence(words('Axes drawn; the results list and the three boxes are empty.')));
                assert.ok(status.length > 0);
                assert.ok(flat([runHeard]).includes(flat([status])), `"${status}" in "${runHeard}"`);
                const rowsWord = language === 'ja' ? `${rows.length}\\s*${translation('%1 rows copied.').match(/%1\s*(\S)/)[1]}`
                    : `${rows.length} rows`;
                assert.match(runHeard, new RegExp(rowsWord));
            });

            await plotOnce('b (after the run)', await reach('b', 'shift+Tab', 'Picture1'), chromium ? 1 : 2);

            // The trace point, with the plot focused: Right rings the run's first dot and says where
            // it is. Orca keeps the arrows for its own reading of a page until told to pass them
            // on (Orca+A, focus mode), as a student does for any control of its own keys. Where the
            // browser has no sound device, the page says so once, in a message.
            await press('j', ['Insert+a'], { first: 2000 });
            const traced = await press('j', ['Right'], { first: 3000, quiet: 1200 });
            await sleep(2000);
            if (await page.evaluate(() => document.getElementById('Message').open)) {
                await press('j', ['Return']);
                await idle();
            }
            const tracedRow = await page.evaluate(() => document.getElementById('List1')
                .getAttribute('aria-activedescendant'));
            await t.test("j. Right on the plot says the trace point's x and y as the row shows them", () => {
                const [x, y] = rows[0];
                const expected = words('x %1, y %2').replace('%1', x).replace('%2', y);
                assert.ok(flat([traced]).includes(flat([expected])), `"${expected}" in "${traced}"`);
                assert.ok(tracedRow, 'the results list has a current row');
            });
            if (await focused() !== 'Picture1') await reach('j', 'shift+Tab', 'Picture1');
            await press('j', ['Insert+a'], { first: 2000 });

            const toResults = await reach('e', 'Tab', 'List1');
            const downs = [];
            for (let i = 0; i < 10; ++i) downs.push(await press('e', ['Down']));
            const atEnd = await press('e', ['End']);
            const atHome = await press('e', ['Home']);
            const pagedDown = await press('e', ['Next']);
            await t.test('e. every row the arrows, End, Home and Page Down reach is spoken with its numbers', () => {
                assert.match(toResults, new RegExp(escape(words('Results'))));
                const first = rows.findIndex((row) => hasRow(downs[0], row));
                assert.ok(first >= 0 && first <= 1, `the first or second row in "${downs[0]}"`);
                downs.forEach((heard, k) => assert.ok(hasRow(heard, rows[first + k]),
                    `row ${first + k + 1} (${rows[first + k].join(' ')}) in "${heard}"`));
                assert.ok(hasRow(atEnd, rows.at(-1)), `the last row in "${atEnd}"`);
                assert.ok(hasRow(atHome, rows[0]), `the first row in "${atHome}"`);
                assert.ok(rows.slice(1).some((row) => hasRow(pagedDown, row)), `a row past the first in "${pagedDown}"`);
            });

            const menuHeard = await press('f', ['shift+F10'], { first: 3000 });
            const escaped = await press('f', ['Escape']);
            const stillList = await focused();
            const sameDocument = running() && await page.evaluate(() => window.notReloaded === true);
            await t.test("f. Shift+F10 opens the page's menu, not the browser's", () => {
                assert.ok(menuHeard.includes(entry(words('&Copy'))), `"${entry(words('&Copy'))}" in "${menuHeard}"`);
                assert.doesNotMatch(menuHeard, /Reload|Back|Forward|再読み込み|戻る|進む/);
                assert.equal(stillList, 'List1');
                assert.match(escaped, new RegExp(escape(words('Results'))));
                assert.ok(sameDocument, 'the browser runs and the page was not reloaded');
            });

            await reach('g', 'shift+Tab', 'Command1');
            await press('g', ['Return'], { first: 4000 });
            const emptyList = await reach('h', 'Tab', 'List1');
            await t.test('h. the emptied results list is heard as empty', () => {
                assert.match(emptyList, new RegExp(escape(words('Results'))));
                assert.match(emptyList, new RegExp(escape(words('No rows'))));
            });

            await reach('g', 'shift+Tab', 'Text1');
            await typeInto('0');
            await typeInto('0');
            const beforeRefusal = session.mark();
            session.type('100000');
            session.key('Return');
            await until(() => page.evaluate(() => document.getElementById('Message').open), 'the message');
            const refusal = flat(await session.heard(beforeRefusal, { first: 4000, quiet: 1200 }));
            log('g', '100000 Return', [refusal]);
            const message = await pageText('MessageText');
            await t.test("g. a refused run's message is spoken with its text", () => {
                assert.match(message, sentence(words('This run would need %1 steps of %3, but a run may have at most %2. Choose an initial and a final x closer together.')));
                assert.ok(refusal.includes(flat([message])), `"${message}" in "${refusal}"`);
            });
            await press('g', ['Return']);
            await idle();

            await reach('i', 'Tab', 'Command2');
            const ended = await press('i', ['Return'], { first: 4000, quiet: 1200 });
            await sleep(1500);
            const stillRunning = running() && await page.evaluate(() => !document.getElementById('Ended').hidden)
                .catch(() => false);
            await t.test('i. End says the program has ended, and the browser stays', () => {
                assert.ok(ended.includes(flat([words('ZudozUrize has ended. Reload the page to start it again.')])),
                    `the ending in "${ended}"`);
                assert.ok(stillRunning, 'the browser still runs with the page');
            });
        } finally {
            await Promise.race([browser?.close().catch(() => {}), sleep(5000)]);
            browser?.process()?.kill('SIGKILL');
        }
    });
    server.close();
    session.stop();
}

console.log(transcript.join('\n'));
