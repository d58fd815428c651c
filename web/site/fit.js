// SPDX-License-Identifier: MIT
// Form1 on any screen. Where the window fits the visual viewport it is shown as designed, pixel
// for pixel; where it does not, it is scaled down to fit both ways, following the visual viewport
// as toolbars and the on-screen keyboard come and go. Where it would be too small to use, the same
// controls flow into one column instead, in the order style.css gives them.
//
// An on-screen keyboard shrinks the visual viewport while a box has the focus. It changes neither
// the layout nor the scale the screen would otherwise give: the window moves up (and shrinks only
// if it must) so that the box typed in and the results list, where a run's rows appear, stay in view.

const kWidth = 708;
const kHeight = 573;
// Below this the window's 33-pixel buttons would be shown under 24 pixels, and its boxes, lists
// and rows no longer make targets a finger can tell apart.
export const kMinScale = 0.75;

const form = document.getElementById('Form1');
const root = document.documentElement;
const viewport = window.visualViewport;
let rest = null; // the visual viewport's size without the keyboard
let shown = 1;

const typing = () => {
    const element = document.activeElement;
    return element?.tagName === 'INPUT' || element?.tagName === 'TEXTAREA';
};

function visible() {
    if (viewport) return { width: viewport.width, height: viewport.height, left: viewport.offsetLeft, top: viewport.offsetTop };
    return { width: document.documentElement.clientWidth, height: window.innerHeight, left: 0, top: 0 };
}

// The part of the form (in its own pixels) that must stay in view while the keyboard is up.
function kept() {
    const boxes = [document.activeElement, document.getElementById('List1')];
    return {
        top: Math.min(...boxes.map((element) => element.offsetTop)),
        bottom: Math.max(...boxes.map((element) => element.offsetTop + element.offsetHeight)),
    };
}

function fit() {
    // Pinch zoom is the user's own: the window stays as it was under it.
    if (viewport && Math.abs(viewport.scale - 1) > 0.01) return;
    const now = visible();
    const keyboard = rest !== null && typing() && Math.abs(now.width - rest.width) < 1 && now.height < rest.height - 1;
    if (!keyboard) rest = { width: now.width, height: now.height };
    const scale = Math.min(1, rest.width / kWidth, rest.height / kHeight);
    const column = scale < kMinScale;
    if (column !== (root.dataset.layout === 'column')) {
        if (column) root.dataset.layout = 'column';
        else delete root.dataset.layout;
    }
    let changed = false;
    if (column) {
        form.style.transform = '';
        delete root.dataset.fitted;
        changed = shown !== 1;
        shown = 1;
        if (keyboard) {
            const { top, bottom } = kept();
            const origin = form.getBoundingClientRect().top - now.top;
            if (origin + top < 0 || origin + bottom > now.height)
                window.scrollBy(0, origin + Math.min(top, bottom - now.height));
        }
    } else {
        let s = scale;
        let y = 0;
        if (keyboard && kHeight * s > now.height) {
            const { top, bottom } = kept();
            s = Math.min(s, now.height / (bottom - top));
            // As much of the window above the box as fits, the box and the list always.
            y = Math.max(now.height - kHeight * s, -top * s);
        }
        const x = now.left;
        const moved = !(s === 1 && y === 0 && x === 0 && now.top === 0);
        form.style.transform = moved ? `translate(${x}px, ${now.top + y}px) scale(${s})` : '';
        // Only a window moved or scaled is fixed to the visual viewport: one shown as designed
        // stays in the page's flow, composited as before, pixel for pixel.
        if (moved) root.dataset.fitted = 'true';
        else delete root.dataset.fitted;
        changed = shown !== s;
        shown = s;
    }
    if (changed) window.dispatchEvent(new CustomEvent('formscale', { detail: shown }));
}

// How many screen pixels a pixel of the window takes as shown.
export const formScale = () => shown;

export function startFitting() {
    fit();
    const later = () => requestAnimationFrame(fit);
    // Again in the next frame: a browser may still be laying the page out for the new size.
    const now = () => { fit(); later(); };
    viewport?.addEventListener('resize', now);
    viewport?.addEventListener('scroll', fit);
    window.addEventListener('resize', now);
    // The keyboard goes when the focus leaves a box; the viewport tells of it a moment later.
    document.addEventListener('focusin', later);
    document.addEventListener('focusout', later);
}
