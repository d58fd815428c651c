// SPDX-License-Identifier: MIT
// The page in Safari's engine: WebKitGTK's MiniBrowser driven through its W3C WebDriver server
// (WebKitWebDriver, Debian's webkit2gtk-driver) with real key and pointer actions, on the X
// display that xvfb-run gives it. Rows are compared with the table tool's (TABLE_TOOL), the plot
// with the core's raster as the desktop holds it (RASTER_DUMP); the site (SITE) is served as a
// static host serves it. Run with node itself, not node --test, so that
// its exit status 77 (skipped) reaches ctest when the driver or MiniBrowser cannot start.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { Builder, By, Capabilities, Key } from 'selenium-webdriver';
import { serve } from '../tools/serve.mjs';
import { table, translation } from './expected.mjs';

const site = process.env.SITE;
const rasterDump = process.env.RASTER_DUMP;
const miniBrowser = process.env.MINIBROWSER ?? readdirSync('/usr/lib').map((folder) =>
    join('/usr/lib', folder, 'webkit2gtk-4.1', 'MiniBrowser')).find(existsSync);

function skipAll(reason) {
    console.log(`SKIP: ${reason}`);
    process.exit(77);
}

const freePort = () => new Promise((resolve, reject) => {
    const probe = createServer().once('error', reject).listen(0, '127.0.0.1', () => {
        const { port } = probe.address();
        probe.close(() => resolve(port));
    });
});

// WebKitGTK takes its language from the environment, where the C library knows that locale.
const environment = (lang, extra = {}) => {
    const env = { ...process.env, LANG: lang, ...extra };
    for (const name of Object.keys(env)) if (name.startsWith('LC_') || name === 'LANGUAGE') delete env[name];
    return env;
};

// A WebDriver server and one MiniBrowser session with the environment given; throws with the
// reason when either does not start.
async function startBrowser(env) {
    if (!miniBrowser || !existsSync(miniBrowser)) throw new Error('MiniBrowser (webkit2gtk-driver) is missing');
    if (!env.DISPLAY && !env.WAYLAND_DISPLAY) throw new Error('there is no display for MiniBrowser');
    const port = await freePort();
    const server = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    server.stderr.on('data', (chunk) => { log += chunk; });
    const gone = new Promise((resolve) => server.once('error', (error) => resolve(error.message)).once('exit',
        (code, signal) => resolve(`WebKitWebDriver ended (${code ?? signal}) ${log.trim()}`)));
    const url = `http://127.0.0.1:${port}`;
    const listening = (async () => {
        for (let i = 0; i < 100; ++i) {
            if (await fetch(`${url}/status`).then((r) => r.ok, () => false)) return null;
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return 'WebKitWebDriver did not answer within 10 s';
    })();
    const failure = await Promise.race([gone, listening]);
    if (failure) {
        server.kill();
        throw new Error(failure);
    }
    const capabilities = new Capabilities({ browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } });
    // Without a display MiniBrowser ends at once, and the driver waits for it without end.
    let timer;
    const late = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error('no session within 30 s')), 30_000);
    });
    try {
        const driver = await Promise.race([new Builder().usingServer(url).withCapabilities(capabilities).build(), late]);
        driver.stop = async () => {
            await driver.quit().catch(() => {});
            server.kill();
        };
        return driver;
    } catch (error) {
        server.kill();
        throw new Error(`MiniBrowser did not start: ${error.message} ${log.trim()}`);
    } finally {
        clearTimeout(timer);
    }
}

let browser;
try {
    browser = await startBrowser(environment('C.UTF-8'));
} catch (error) {
    skipAll(error.message);
}
const server = await serve(site, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
after(async () => {
    await browser.stop();
    server.close();
});

// A browser of its own for a case that needs another environment.
async function withBrowser(env, use) {
    const driver = await startBrowser(env);
    try {
        await use(driver);
    } finally {
        await driver.stop();
    }
}

const script = (driver, body, ...args) => driver.executeScript(body, ...args);
const focused = (driver) => script(driver, "return document.activeElement?.id ?? ''");
const idle = (driver) => driver.wait(() => script(driver, 'return !document.documentElement.dataset.running'),
    120_000, 'the run did not end');

async function open(driver, at = origin) {
    await driver.get(`${at}/`);
    await driver.wait(() => script(driver, 'return !!document.documentElement.dataset.ready'), 30_000,
        'the core did not load');
}

// Each box is typed into where the focus already is: the focus moves are the page's own.
async function typicalUse(driver, row, x1, y1, x2) {
    await script(driver, "document.getElementById('List2').focus()");
    await driver.actions().sendKeys(Key.HOME, ...Array(row).fill(Key.ARROW_DOWN)).perform();
    await driver.findElement(By.id('Command1')).click();
    const trail = [await focused(driver)];
    for (const typed of [x1, y1, x2]) {
        await driver.actions().sendKeys(typed, Key.ENTER).perform();
        await idle(driver);
        trail.push(await focused(driver));
    }
    return trail;
}

// The rows as a user copies them: Ctrl+A and Ctrl+C in the results list, as keys WebKit takes
// for its own (the copy event is trusted), with what the page puts on the clipboard.
async function copyAll(driver) {
    await script(driver, `window.copied = null;
        window.addEventListener('copy', (event) => {
            window.copied = { trusted: event.isTrusted, text: event.clipboardData.getData('text/plain'),
                html: event.clipboardData.getData('text/html') };
        }, { once: true });
        document.getElementById('List1').focus();`);
    await driver.actions().keyDown(Key.CONTROL).sendKeys('a', 'c').keyUp(Key.CONTROL).perform();
    await driver.wait(() => script(driver, 'return window.copied !== null'), 5_000, 'Ctrl+C gave no copy event');
    return script(driver, 'return window.copied');
}

const htmlRows = (html) => [...html.matchAll(/<tr><td>(.*?)<\/td><\/tr>/g)].map((row) => row[1].split('</td><td>'));
const textRows = (text) => text.split('\n').filter(Boolean).map((row) => row.trim().split(/\s+/));

async function checkRows(driver, args) {
    const copied = await copyAll(driver);
    assert.ok(copied.trusted);
    const expected = table(...args);
    assert.equal(copied.text, expected);
    assert.deepEqual(htmlRows(copied.html), textRows(expected));
}

test('typical use with keys and clicks gives the table tool\'s rows; focus moves as on the desktop', async () => {
    for (const run of [{ row: 1, args: ['0', '0', '5'] }, { row: 5, args: ['0', '0', '20'] }]) {
        await open(browser);
        await browser.wait(async () => (await focused(browser)) === 'Command1', 5_000, 'Ready has not the focus');
        const trail = await typicalUse(browser, run.row, ...run.args);
        assert.deepEqual(trail, ['Text1', 'Text3', 'Text2', 'Text2']);
        // The chosen equation is in view, the list's rows scrolled to it when it lay below them.
        const chosen = await script(browser, `const list = document.getElementById('List2').getBoundingClientRect();
            return [...document.querySelectorAll('#List2 [aria-selected=true]')].map((row) => {
                const box = row.getBoundingClientRect();
                return box.top >= list.top && box.bottom <= list.bottom;
            });`);
        assert.deepEqual(chosen, [true]);
        await checkRows(browser, [run.row + 1, ...run.args]);
        const shown = await script(browser,
            "return [...document.querySelectorAll('#List1 [role=option]')].map((row) => row.textContent)");
        assert.deepEqual(shown, table(run.row + 1, ...run.args).split('\n').slice(0, shown.length));
        assert.equal(shown.length, 6);
    }
});

test('after one visit the page loads, runs and copies the same rows with its server gone', async () => {
    // A server of its own, which then stops: a revalidation of the page's files cannot succeed.
    const own = await serve(site, 0);
    const at = `http://127.0.0.1:${own.address().port}`;
    try {
        await open(browser, at);
        await browser.executeAsyncScript(`const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => done(true));`);
        await browser.wait(() => script(browser, 'return navigator.serviceWorker.controller !== null'), 10_000,
            'the service worker does not control the page');
        await script(browser, 'window.visited = true');
    } finally {
        own.close();
        own.closeAllConnections();
    }
    assert.equal(await fetch(at).then(() => 'answered', () => 'gone'), 'gone');
    await browser.navigate().refresh();
    await browser.wait(() => script(browser, 'return !!document.documentElement.dataset.ready'), 30_000,
        'the page did not load offline');
    assert.equal(await script(browser, 'return window.visited ?? false'), false);
    assert.ok(await script(browser, 'return navigator.serviceWorker.controller !== null'));
    assert.deepEqual(await typicalUse(browser, 1, '0', '0', '5'), ['Text1', 'Text3', 'Text2', 'Text2']);
    await checkRows(browser, [2, '0', '0', '5']);
});

// Japanese where the C library has the locale; otherwise one of our own, made from the locales
// package's sources, which the C library finds through LOCPATH.
function japaneseLocale() {
    const known = execFileSync('locale', ['-a']).toString().split('\n');
    if (known.some((name) => /^ja_JP\.utf-?8$/i.test(name))) return { env: {} };
    const source = '/usr/share/i18n/locales/ja_JP';
    if (!existsSync(source)) return { reason: `there is no ja_JP.UTF-8 locale, nor ${source} to make one` };
    const folder = mkdtempSync(join(tmpdir(), 'zudozurize-locale-'));
    try {
        execFileSync('localedef', ['-i', 'ja_JP', '-f', 'UTF-8', join(folder, 'ja_JP.UTF-8')], { stdio: 'pipe' });
    } catch (error) {
        rmSync(folder, { recursive: true, force: true });
        return { reason: `localedef could not make ja_JP.UTF-8: ${error.stderr ?? error.message}` };
    }
    return { env: { LOCPATH: folder }, folder };
}
const japanese = japaneseLocale();
after(() => japanese.folder && rmSync(japanese.folder, { recursive: true, force: true }));

const accessibleNames = { Text1: 'Initial x', Text2: 'Final x', Text3: 'Initial y', List1: 'Results',
    List2: 'Equations', Picture1: 'Plot area' };

test('the words are Japanese where the environment is, English elsewhere', { skip: japanese.reason }, async () => {
    await withBrowser(environment('ja_JP.UTF-8', japanese.env), async (ja) => {
        for (const [driver, language, word] of [[browser, 'en', (source) => source], [ja, 'ja', translation]]) {
            await open(driver);
            // As WebKit's accessibility tree names them to a screen reader (WebDriver's computed label).
            const names = {};
            for (const id of Object.keys(accessibleNames))
                names[id] = await driver.findElement(By.id(id)).getAccessibleName();
            assert.deepEqual(names, Object.fromEntries(Object.entries(accessibleNames).map(([id, name]) => [id, word(name)])));
            await typicalUse(driver, 0, '0', '1', '1');
            const oneRun = word('The plot shows one run: %1').split('%1')[0];
            assert.ok((await script(driver, "return document.getElementById('Picture1').getAttribute('aria-description')"))
                .startsWith(oneRun), language);
            assert.equal(await script(driver, 'return document.documentElement.lang'), language);
            await checkRows(driver, [1, '0', '1', '1']);
        }
    });
});

const plotHash = (driver) => driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
    requestAnimationFrame(async () => {
        const canvas = document.getElementById('Plot');
        const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const digest = await crypto.subtle.digest('SHA-256', bytes);
        done({ ratio: devicePixelRatio, width: canvas.width, height: canvas.height,
            hash: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('') });
    });`);
const desktopPlot = (ratio, ...steps) => ({ ratio, width: 501 * ratio, height: 501 * ratio,
    hash: createHash('sha256').update(execFileSync(rasterDump, ['501', '501', String(ratio), ...steps],
        { maxBuffer: 1 << 26 })).digest('hex') });

// GTK's window scale is what gives WebKitGTK a device pixel ratio of 2, as on an iPad's screen.
for (const ratio of [1, 2]) {
    test(`the plot's pixels are the desktop's at device pixel ratio ${ratio}`,
        { skip: !rasterDump && 'RASTER_DUMP (the core\'s raster as the desktop holds it) is not given' }, async () => {
            const check = async (driver) => {
                await open(driver);
                assert.deepEqual(await plotHash(driver), desktopPlot(ratio));
                await typicalUse(driver, 5, '-2', '3', '18');
                await driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).sendKeys('2', Key.ENTER).perform();
                await idle(driver);
                assert.deepEqual(await plotHash(driver),
                    desktopPlot(ratio, 'equation=5', 'ready', 'Text1=-2', 'Text3=3', 'Text2=18', 'Text2=2'));
            };
            if (ratio === 1) await check(browser);
            else await withBrowser(environment('C.UTF-8', { GDK_SCALE: String(ratio) }), check);
        });
}
