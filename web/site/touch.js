// SPDX-License-Identifier: MIT
// A finger's or a pen's long press, which opens what a right click opens. The page times the press
// itself: iOS Safari sends no contextmenu event, and Chromium sends one only now and then. A press
// that opened a menu is not also a tap, and the browser's own menu and text selection stay away.

const kHoldMilliseconds = 500;
const kSlopPixels = 10;

const root = document.documentElement;
let swallowClick = false;

// Menus are made for the hand that opens them: style.css gives a finger's menu larger items.
document.addEventListener('pointerdown', (event) => {
    swallowClick = false;
    root.dataset.pointer = event.pointerType === 'mouse' ? 'mouse' : 'touch';
}, { capture: true });

document.addEventListener('click', (event) => {
    if (!swallowClick) return;
    swallowClick = false;
    event.preventDefault();
    event.stopImmediatePropagation();
}, { capture: true });

// onLongPress({ clientX, clientY, preventDefault }) for each long press on element.
export function onLongPress(element, action) {
    let press = null;
    const cancel = () => {
        if (press) clearTimeout(press.timer);
        press = null;
    };
    element.addEventListener('pointerdown', (event) => {
        cancel();
        if (event.pointerType === 'mouse' || !event.isPrimary) return;
        const { clientX, clientY, pointerType } = event;
        press = {
            x: clientX,
            y: clientY,
            timer: setTimeout(() => {
                press = { fired: true };
                swallowClick = true;
                action({ clientX, clientY, pointerType, preventDefault() {} });
            }, kHoldMilliseconds),
        };
    });
    element.addEventListener('pointermove', (event) => {
        if (press && !press.fired && Math.hypot(event.clientX - press.x, event.clientY - press.y) > kSlopPixels) cancel();
    });
    for (const type of ['pointerup', 'pointercancel']) element.addEventListener(type, () => {
        if (press && !press.fired) cancel();
    });
    // The browser's own long-press menu, where it sends one, would open the menu a second time.
    element.addEventListener('contextmenu', (event) => {
        if (root.dataset.pointer !== 'touch') return;
        event.preventDefault();
        event.stopImmediatePropagation();
    }, { capture: true });
}
