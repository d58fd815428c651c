// SPDX-License-Identifier: MIT
// Form1 in the browser. The page forwards what the user did to the core and applies what the
// core answers: focus, texts, rows, pixels and words. A run is made in slices of a few
// milliseconds, so the page keeps answering; what the user asks of the window meanwhile waits
// for the run, as events wait for a run on the desktop.
import { Box, Core, List, ListMenu, Step } from './core.js';
import { formScale, startFitting } from './fit.js';
import { ListBox } from './listbox.js';
import { applySound, connectPlot, drawRing, plotMenu } from './sound.js';
import { onLongPress } from './touch.js';

const $ = (id) => document.getElementById(id);
// Slices well under the 50 ms that counts as a long task, so input is answered within a frame or two.
const kSliceMilliseconds = 6;
const kFirstSlicePasses = 4000;

let core = null;
let list1 = null;
let list2 = null;
let running = false;
let copyPending = null;
let ended = false;
const waiting = [];

// Runs a handler now, or once the core is loaded, the run under way has ended and the message
// shown has been dismissed.
const idle = () => core && !running && !$('Message').open;

function whenIdle(action) {
    if (idle()) action();
    else waiting.push(action);
}

function drain() {
    while (waiting.length > 0 && idle()) waiting.shift()();
}

// ---- the plot ----

const plot = $('Plot');
const plotContext = plot.getContext('2d');

// The core's raster is resized at once, since the next handler may draw; its pixels are copied in
// the frame that first shows them, or sooner when something is drawn or copied first.
let wholePending = false;

function fitPlot() {
    // Pixels for the screen's pixels as the plot is shown, whatever the scale the page fits it at.
    core.resize(plot.clientWidth || 501, plot.clientHeight || 501, (window.devicePixelRatio || 1) * formScale());
    wholePending = true;
    requestAnimationFrame(paintWhole);
    drawRing();
}

function paintWhole() {
    if (!wholePending) return;
    wholePending = false;
    const whole = core.pixels(0, 0, plot.clientWidth || 501, plot.clientHeight || 501);
    // Setting a canvas's size, even to the same, makes a new bitmap.
    if (plot.width !== whole.image.width) plot.width = whole.image.width;
    if (plot.height !== whole.image.height) plot.height = whole.image.height;
    plotContext.putImageData(whole.image, 0, 0);
}

function paint(changed) {
    if (changed.width <= 0 || changed.height <= 0) return;
    if (wholePending) return paintWhole();
    const part = core.pixels(changed.left, changed.top, changed.width, changed.height);
    if (part) plotContext.putImageData(part.image, part.x, part.y);
}

function watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
        fitPlot();
        watchPixelRatio();
    }, { once: true });
}

// The plot as the desktop copies it: its pixels at the device pixel ratio, the legends over them.
function picture() {
    paintWhole();
    const canvas = document.createElement('canvas');
    canvas.width = plot.width;
    canvas.height = plot.height;
    const context = canvas.getContext('2d');
    context.drawImage(plot, 0, 0);
    const ratio = plot.width / (plot.clientWidth || 501);
    const origin = plot.getBoundingClientRect();
    const shown = origin.width / (plot.clientWidth || 501);
    for (const label of [$('Label4'), $('Label5')]) {
        if (label.hidden) continue;
        const screen = label.getBoundingClientRect();
        const box = { left: origin.left + (screen.left - origin.left) / shown, top: origin.top + (screen.top - origin.top) / shown,
            width: screen.width / shown, height: screen.height / shown };
        const style = getComputedStyle(label);
        context.save();
        context.scale(ratio, ratio);
        context.beginPath();
        context.rect(box.left - origin.left, box.top - origin.top, box.width, box.height);
        context.clip();
        context.fillStyle = style.backgroundColor;
        context.fillRect(box.left - origin.left, box.top - origin.top, box.width, box.height);
        context.fillStyle = style.color;
        context.font = style.font;
        context.textBaseline = 'middle';
        context.fillText(label.textContent, box.left - origin.left, box.top - origin.top + box.height / 2);
        context.restore();
    }
    return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

function copyPicture() {
    if (!navigator.clipboard || typeof ClipboardItem === 'undefined') return;
    navigator.clipboard.write([new ClipboardItem({ 'image/png': picture() })])
        .then(() => whenIdle(() => apply(core.pictureCopied())), () => {});
}

// ---- what the core answers ----

function announce(text) {
    const status = $('RunStatus');
    // The same words again are spoken again only if the region changes in between.
    status.textContent = '';
    setTimeout(() => { status.textContent = text; }, 50);
}

function showMessage(text, focus) {
    $('MessageText').textContent = text;
    const dialog = $('Message');
    dialog.addEventListener('close', () => {
        if (focus) $(focus).focus();
        drain();
    }, { once: true });
    dialog.showModal();
    $('MessageOk').focus();
}

// How long the end is shown before an installed app's window closes, so that it is heard.
const kClosingDelay = 4000;

function end() {
    waiting.length = 0;
    ended = true;
    $('Form1').hidden = true;
    $('EndedText').textContent = core.word('WebPage', 'ZudozUrize has ended. Reload the page to start it again.');
    $('StartAgain').textContent = core.word('WebPage', 'Start again');
    $('Ended').hidden = false;
    $('StartAgain').focus();
    // Only the window of an installed app is the program's own to close; a tab stays, whether or
    // not the browser would close it (it would where the page is its only tab, and so quit).
    if (matchMedia('(display-mode: standalone), (display-mode: minimal-ui), (display-mode: fullscreen)').matches ||
        navigator.standalone === true)
        setTimeout(() => window.close(), kClosingDelay);
}

// The plot's description is an attribute of its own: the text of a hidden element it pointed to
// reached Chromium's screen readers only as the plot next took the focus, and Orca then said it a
// second time. The final-x box keeps such an element, for the opposite reason: it has the focus
// when a run changes its description, and a change of the attribute would be said over the run's
// announcement.
function describe(element, text) {
    if (!text) element.removeAttribute('aria-description');
    else if (element.getAttribute('aria-description') !== text) element.setAttribute('aria-description', text);
}

function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
}

// Each step of applying an answer, taken in the core's order (Step). clipboard is the copy
// event's, when the answer is to a copy.
const steps = {
    Plot: (effects) => paint(effects.changed),
    Trace: (effects) => { if (effects.traceMoved) drawRing(); },
    Sound: applySound,
    ListCleared: (effects) => { if (effects.listCleared) list1.clear(); },
    RowsAppended: (effects) => { if (effects.listCleared || effects.newRows > 0) list1.setCount(effects.rows); },
    Lists: (effects) => {
        list1.show(effects.lists.Results);
        list2.show(effects.lists.Equations);
    },
    Focus: (effects) => { if (effects.focus && !effects.message) $(effects.focus).focus(); },
    BoxesEmptied: (effects) => { if (effects.boxesEmptied) for (const id of Object.keys(Box)) $(id).value = ''; },
    LegendsShown: (effects) => { if (effects.legendsShown) $('Label4').hidden = $('Label5').hidden = false; },
    HelpText: (effects) => {
        if (effects.helpText === null) return;
        $('Text4').hidden = false;
        $('Text4').value = effects.helpText;
    },
    // Changed texts only: screen readers may speak a description again whenever it is set.
    PlotDescription: () => describe($('Picture1'), core.plotDescription()),
    FinalXDescription: (effects) => {
        if (effects.finalXDescription !== null) setText($('Text2Description'), effects.finalXDescription);
    },
    Clipboard: (effects, clipboard) => {
        if (!effects.copied || !clipboard) return;
        clipboard.setData('text/plain', effects.copied.text);
        clipboard.setData('text/html', effects.copied.html);
    },
    Announcement: (effects) => { if (effects.announcement) announce(effects.announcement); },
    Message: (effects) => { if (effects.message) showMessage(effects.message, effects.focus); },
    Quit: (effects) => { if (effects.quit) end(); },
};

function apply(effects, clipboard = null) {
    for (const step of Object.keys(Step)) steps[step](effects, clipboard);
}

// ---- a run, a slice at a time ----

function showProgress(effects) {
    const progress = $('Progress');
    progress.setAttribute('aria-valuemin', '0');
    progress.setAttribute('aria-valuemax', String(effects.passesNeeded));
    progress.setAttribute('aria-valuenow', String(effects.passesDone));
    progress.setAttribute('aria-valuetext', core.progressText());
    $('ProgressBar').style.width = `${(100 * effects.passesDone) / Math.max(1, effects.passesNeeded)}%`;
}

const nextTask = (() => {
    const channel = new MessageChannel();
    const queue = [];
    channel.port1.onmessage = () => queue.shift()();
    return (task) => {
        queue.push(task);
        channel.port2.postMessage(null);
    };
})();

function run(started) {
    running = true;
    document.documentElement.dataset.running = 'true';
    const busy = started.busy;
    if (busy) {
        $('Form1').classList.add('busy');
        $('Progress').hidden = false;
        showProgress(started);
    }
    let passes = kFirstSlicePasses;
    const slice = () => {
        const begun = performance.now();
        const effects = core.advance(passes);
        const spent = performance.now() - begun;
        // Towards the slice's length, but never more than twice the last: one quick slice (the
        // clock's grain is coarse) must not make the next a long one.
        if (spent > 0) passes = Math.max(100, Math.min(passes * 2, Math.round((passes * kSliceMilliseconds) / spent)));
        else passes *= 2;
        apply(effects);
        if (effects.running) {
            if (busy) showProgress(effects);
            nextTask(slice);
            return;
        }
        running = false;
        delete document.documentElement.dataset.running;
        $('Form1').classList.remove('busy');
        $('Progress').hidden = true;
        drain();
    };
    slice();
}

function enter(box, text) {
    const effects = core.enter(Box[box], text);
    apply(effects);
    if (effects.runStarted) run(effects);
}

// ---- copying rows ----

document.addEventListener('copy', (event) => {
    // The rows of a run under way are not yet all there to copy.
    if (!idle() || (!copyPending && document.activeElement !== $('List1'))) return;
    const effects = copyPending ? copyPending() : core.copyRows();
    copyPending = null;
    if (!effects.copied && !effects.message) return;
    event.preventDefault();
    apply(effects, event.clipboardData);
});

// Copies as the copy command would: only its event may put anything on the clipboard. answer
// is the core's handler that makes the copy.
function copyRows(answer = () => core.copyRows()) {
    copyPending = answer;
    document.execCommand('copy');
    copyPending = null;
}

// ---- menus ----

function openMenu(event, items, owner) {
    event.preventDefault();
    const menu = $('Menu');
    menu.replaceChildren(...items.map(([text, action, enabled = true]) => {
        const item = document.createElement('li');
        item.setAttribute('role', 'menuitem');
        item.tabIndex = -1;
        item.textContent = text;
        if (!enabled) item.setAttribute('aria-disabled', 'true');
        // An item that cannot be taken leaves the menu open, as a desktop menu does.
        item.addEventListener('click', () => {
            if (!enabled) return;
            closeMenu(owner);
            action();
        });
        return item;
    }));
    const place = event.clientX || event.clientY ? event : owner.getBoundingClientRect();
    menu.style.left = `${place.clientX ?? place.left}px`;
    menu.style.top = `${place.clientY ?? place.bottom}px`;
    menu.hidden = false;
    menu.firstChild.focus();
    menu.onkeydown = (key) => {
        const entries = [...menu.children];
        const at = entries.indexOf(document.activeElement);
        if (key.key === 'Escape' || key.key === 'Tab') closeMenu(owner);
        else if (key.key === 'ArrowDown') entries[(at + 1) % entries.length].focus();
        else if (key.key === 'ArrowUp') entries[(at + entries.length - 1) % entries.length].focus();
        else if (key.key === 'Enter' || key.key === ' ') document.activeElement.click();
        else return;
        key.preventDefault();
    };
}

function closeMenu(owner) {
    $('Menu').hidden = true;
    owner.focus();
}

document.addEventListener('pointerdown', (event) => {
    if (!$('Menu').hidden && !$('Menu').contains(event.target)) $('Menu').hidden = true;
});

// Firefox follows Shift+F10 with a contextmenu event of its own at whatever has the focus then:
// the page's menu, just opened. Left alone it opens the browser's menu over the page's, and
// the keys go there, where Enter reloads.
document.addEventListener('contextmenu', (event) => {
    if ($('Menu').contains(event.target) || !$('Menu').hidden) event.preventDefault();
}, true);

// The rows are the work of the session: leaving or reloading the page asks first, as a page with
// unsaved work does. End itself ends without asking.
window.addEventListener('beforeunload', (event) => {
    if (ended || !list1 || list1.count === 0) return;
    event.preventDefault();
    event.returnValue = '';
});

// ---- the controls' events ----

function connect() {
    $('Command1').addEventListener('click', () => whenIdle(() => apply(core.ready())));
    $('Command2').addEventListener('click', () => whenIdle(() => apply(core.end())));
    $('Command3').addEventListener('click', () => whenIdle(() => apply(core.help())));
    for (const box of Object.keys(Box)) {
        $(box).addEventListener('keydown', (event) => {
            // Enter that ends an input method's composition commits the composition, not the box.
            if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
            // Enter does nothing more in a one-line box; held back, its key press cannot reach
            // the button of a message that the handler shows.
            event.preventDefault();
            const text = $(box).value;
            whenIdle(() => enter(box, text));
        });
    }
    $('MessageOk').addEventListener('click', () => $('Message').close());
    // The menus are worded by the core, so one asked for before it has loaded opens once it has.
    const menus = {
        Picture1: () => plotMenu(copyPicture),
        // The items the core offers, a finger's long press on a row among them.
        List1: (event) => core.menu(List.Results, event.row ?? -1).map((item) => {
            const row = event.row ?? -1;
            const choose = () => core.chooseMenuItem(List.Results, ListMenu[item.command], row);
            return [item.text, item.command === 'Copy' ? () => copyRows(choose) : () => list1.answered(choose()),
                item.enabled];
        }),
    };
    const menu = (event, owner) => {
        event.preventDefault();
        whenIdle(() => openMenu(event, menus[owner.id](event), owner));
    };
    for (const id of Object.keys(menus)) {
        $(id).addEventListener('contextmenu', (event) => menu(event, $(id)));
        onLongPress($(id), (event) => whenIdle(() => {
            if (id === 'List1') event.row = list1.rowAt(event);
            menu(event, $(id));
        }));
    }
    document.addEventListener('keydown', (event) => {
        const owner = document.activeElement;
        if (!(owner?.id in menus)) return;
        // Shift+F10 opens the menu as the Menu key does, in every browser as on the desktop.
        if (event.key === 'F10' && event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey) {
            menu(event, owner);
            return;
        }
        if (!(event.ctrlKey || event.metaKey) || event.altKey || (event.key !== 'c' && event.key !== 'C')) return;
        event.preventDefault();
        whenIdle(owner.id === 'Picture1' ? copyPicture : copyRows);
    });
    $('StartAgain').addEventListener('click', () => location.reload());
}

async function start() {
    startFitting();
    connect();
    const languages = navigator.languages && navigator.languages.length > 0
        ? [...navigator.languages] : [navigator.language || 'en'];
    const loaded = await Core.load(languages);
    // The page speaks the catalogue's language; the design's English captions say they are English.
    document.documentElement.lang = loaded.japanese ? 'ja' : 'en';

    for (const [id, name] of Object.entries(loaded.names())) $(id).setAttribute('aria-label', name);
    $('Progress').setAttribute('aria-label', loaded.word('WebPage', 'Progress of the run'));
    const equations = loaded.equations();
    const spoken = loaded.spokenEquations();
    // What the session answers to what is done in a list waits, as other answers do, for the
    // run under way; the list itself shows its part at once.
    const answer = (effects) => whenIdle(() => apply(effects));
    list2 = new ListBox($('List2'), loaded, 'Equations', (row) => equations[row], {
        onAnswer: answer,
        spoken: (row) => spoken[row],
    });
    list2.setCount(equations.length);
    list1 = new ListBox($('List1'), loaded, 'Results', (row) => loaded.rowText(row), {
        multiple: true,
        label: (row) => loaded.spokenRow(row),
        empty: loaded.word('WebPage', 'No rows'),
        onAnswer: answer,
    });
    core = loaded;
    connectPlot({ core, apply, whenIdle, picture: $('Picture1'), plot });
    fitPlot();
    watchPixelRatio();
    new ResizeObserver(fitPlot).observe(plot);
    window.addEventListener('formscale', fitPlot);
    apply(core.effects());
    document.documentElement.dataset.ready = 'true';
    drain();
    (window.requestIdleCallback ?? setTimeout)(() => core.warmUp());
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
