// SPDX-License-Identifier: MIT
// The plot heard and traced: its keys and menu go to the core, whose sound is played with Web
// Audio and whose trace point is ringed over the plot. The ring
// is an element of its own over the canvas, so the plot's pixels, and the picture copied from
// them, stay the core's.
import { PlotKey, Voice } from './core.js';

// How long a context asked to run may stay suspended before the page takes it that there is no
// sound device: a resume took well under 100 ms where there was one.
const kWakeMilliseconds = 1500;

// Made as the page loads: a fresh browser took several hundred milliseconds to make its first
// context, far longer than a key may wait for its sound. Browsers hold it suspended until the
// user's first gesture, when it is resumed.
const Context = window.AudioContext ?? window.webkitAudioContext;
let context = null;
try {
    context = Context ? new Context({ latencyHint: 'interactive' }) : null;
} catch {
    context = null;
}

function wake() {
    if (context?.state === 'suspended') context.resume().catch(() => {});
}
for (const type of ['pointerdown', 'keydown', 'touchend'])
    document.addEventListener(type, wake, { capture: true, passive: true });

let page = null; // { core, apply, whenIdle, plot, picture }
let wanted = null; // the sound asked for last, until it ends or is stopped: { node }
let ring = null;
let wakeTimer = 0;
let deaf = false;

function stop() {
    clearTimeout(wakeTimer);
    const node = wanted?.node;
    wanted = null;
    try {
        node?.stop();
    } catch {
        // Never started: nothing to stop.
    }
}

function unavailable() {
    stop();
    deaf = true;
    page.whenIdle(() => page.apply(page.core.soundUnavailable()));
}

function ended() {
    page.whenIdle(() => page.apply(page.core.soundEnded()));
}

// The core's interleaved samples into a buffer of one channel each, played from their start. The
// source is made only once the context runs: a sound asked for while it cannot run is told to
// the core as unavailable, not left queued to burst out whenever the device comes.
function play() {
    stop();
    if (!context || context.state === 'closed') return unavailable();
    const { core } = page;
    const samples = core.samples();
    const channels = core.soundChannels();
    const frames = Math.floor(samples.length / channels);
    if (frames === 0) return ended();
    let buffer;
    try {
        buffer = context.createBuffer(channels, frames, core.soundRate());
    } catch {
        return unavailable();
    }
    for (let channel = 0; channel < channels; ++channel) {
        const data = buffer.getChannelData(channel);
        for (let frame = 0; frame < frames; ++frame) data[frame] = samples[frame * channels + channel];
    }
    const sound = { node: null };
    wanted = sound;
    const begin = () => {
        if (wanted !== sound || sound.node || context.state !== 'running') return;
        clearTimeout(wakeTimer);
        try {
            sound.node = context.createBufferSource();
            sound.node.buffer = buffer;
            sound.node.connect(context.destination);
            sound.node.addEventListener('ended', () => {
                if (wanted !== sound) return;
                wanted = null;
                ended();
            });
            sound.node.start();
        } catch {
            unavailable();
        }
    };
    if (context.state === 'running') return begin();
    if (deaf) return unavailable();
    context.resume().then(begin, () => {});
    wakeTimer = setTimeout(() => {
        if (wanted === sound && context.state !== 'running') unavailable();
    }, kWakeMilliseconds);
}

// The ring around the trace point's logical pixel, which is a CSS pixel of the plot's canvas.
export function drawRing() {
    if (!page) return;
    const point = page.core.tracePoint();
    ring.hidden = point === null;
    if (!point) return;
    const outer = page.core.traceRingRadius() + page.core.traceRingWidth() / 2;
    ring.style.left = `${page.plot.offsetLeft + point.column + 0.5 - outer}px`;
    ring.style.top = `${page.plot.offsetTop + point.pixelRow + 0.5 - outer}px`;
}

// soundStopped, then soundStarted: what the core answered for the player.
export function applySound(effects) {
    if (!page) return;
    if (effects.soundStopped) stop();
    if (effects.soundStarted) play();
}

// The plot's menu as the page's menus take it: its items' texts, actions and whether enabled.
export function plotMenu(copyPicture) {
    const actions = {
        CopyPicture: copyPicture,
        PlaySolution: () => page.whenIdle(() => page.apply(page.core.play(Voice.Solution))),
        PlaySlope: () => page.whenIdle(() => page.apply(page.core.play(Voice.Slope))),
    };
    return page.core.plotMenu().map((item) => [item.text, actions[item.action], item.enabled]);
}

// picture: the plot's focusable element; plot: its canvas.
export function connectPlot({ core, apply, whenIdle, picture, plot }) {
    page = { core, apply, whenIdle, picture, plot };
    ring = document.createElement('div');
    ring.id = 'TraceRing';
    ring.setAttribute('aria-hidden', 'true');
    ring.hidden = true;
    const size = 2 * (core.traceRingRadius() + core.traceRingWidth() / 2);
    ring.style.width = ring.style.height = `${size}px`;
    ring.style.borderWidth = `${core.traceRingWidth()}px`;
    ring.style.borderColor = core.traceRingColour();
    picture.append(ring);

    picture.addEventListener('focus', wake);
    picture.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
        // Shift alone says which curve, whatever Caps Lock makes of the letter.
        const letter = event.key === 'h' || event.key === 'H';
        const key = PlotKey[letter ? (event.shiftKey ? 'H' : 'h') : event.key];
        if (key !== undefined) {
            event.preventDefault();
            whenIdle(() => apply(core.plotKey(key)));
        } else if (/^[1-9]$/.test(event.key)) {
            event.preventDefault();
            const speed = Number(event.key);
            whenIdle(() => apply(core.setSpeed(speed)));
        }
    });

}
