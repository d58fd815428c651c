// SPDX-License-Identifier: MIT
// A list box over any number of rows that only ever shows whole rows: only the rows in view have
// elements, which stay put while the scroll bar moves. Each row has an element of its own while
// it is in view: screen readers speak an option that becomes current, but not an option whose
// text changes, so an element that took the next row's text would leave the row unheard.
// The scroll bar's range is capped, since browsers limit an element's height; past the cap one
// pixel of it stands for several rows. Selection lives in the core. The list draws its own
// scroll bar, shown whenever there are more rows than fit, as the desktop's: a browser's own bar
// is hidden on phones, tablets, Macs and Chromebooks until the list is scrolled, and then six
// equations look like three.
import { List, ListKey } from './core.js';

const kRowHeight = 15; // 11.25 points at 96 dots per inch, as on the desktop
const kMaxScrollPixels = 1_000_000;
const kWheelRows = 3;
const kBarWidth = 14; // style.css draws the bar and its arrows at these sizes
const kArrowHeight = 14;
const kMinThumb = 8;
const kRepeatDelay = 300;
const kRepeatEvery = 50;

export class ListBox {
    // core: the Core; name: the list's name in the core, Results or Equations; text(row): a row's
    // text. onAnswer(effects) gets the core's whole answer to what was done in the list, once the
    // list has shown its own part. spoken(row), where given, says a row in words as its
    // description; label(row), where given, is its name, for rows of numbers that must say what
    // each number is; empty, what an empty list says.
    constructor(element, core, name, text,
        { multiple = false, onAnswer = () => {}, spoken = null, label = null, empty = '' } = {}) {
        this.element = element;
        this.core = core;
        this.name = name;
        this.index = List[name];
        this.text = text;
        this.multiple = multiple;
        this.onAnswer = onAnswer;
        this.spoken = spoken;
        this.label = label;
        this.empty = empty;
        this.count = 0;
        this.top = 0;
        this.dragging = false;
        this.settingScroll = false;

        this.rowsElement = document.createElement('div');
        this.rowsElement.className = 'rows';
        this.rowsElement.setAttribute('role', 'presentation');
        this.rowsElement.id = `${element.id}-rows`;
        this.spacer = document.createElement('div');
        this.spacer.setAttribute('aria-hidden', 'true');
        element.append(this.rowsElement, this.spacer);
        this.rowElements = new Map();
        this.makeBar();
        this.layout();

        element.addEventListener('scroll', () => this.scrolled());
        element.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
        element.addEventListener('keydown', (event) => this.key(event));
        element.addEventListener('pointerdown', (event) => this.pointerDown(event));
        element.addEventListener('pointermove', (event) => this.pointerMove(event));
        element.addEventListener('pointerup', () => { this.dragging = false; });
        element.addEventListener('click', (event) => this.tap(event));
        element.addEventListener('focus', () => this.render());
        element.addEventListener('blur', () => this.render());
        new ResizeObserver(() => { if (this.element.clientHeight !== this.height) this.layout(); }).observe(element);
    }

    // Screen pixels per pixel of the list: the page may show the window scaled to fit the screen.
    get shownScale() {
        return this.element.getBoundingClientRect().height / this.element.offsetHeight || 1;
    }

    // The rows that fit whole into the box.
    layout() {
        this.height = this.element.clientHeight;
        this.inView = Math.max(1, Math.floor(this.height / kRowHeight));
        this.rowsElement.style.height = `${this.height}px`;
        this.setCount(this.count);
    }

    // The elements of the rows in view, each kept as long as its row stays in view.
    shownElements() {
        const first = this.top;
        const end = Math.min(this.count, this.top + this.inView);
        for (const [row, element] of this.rowElements) {
            if (row < first || row >= end) {
                element.remove();
                this.rowElements.delete(row);
            }
        }
        const elements = [];
        for (let row = first; row < end; ++row) {
            let element = this.rowElements.get(row);
            if (!element) {
                element = document.createElement('div');
                element.className = 'row';
                element.id = `${this.element.id}-row-${row}`;
                element.setAttribute('role', 'option');
                this.rowElements.set(row, element);
            }
            elements.push(element);
        }
        // In the order of their rows, before the scroll bar; elements already in place stay.
        let next = this.bar;
        for (let k = elements.length - 1; k >= 0; --k) {
            if (elements[k].nextSibling !== next || elements[k].parentNode !== this.rowsElement)
                this.rowsElement.insertBefore(elements[k], next);
            next = elements[k];
        }
        return elements;
    }

    makeBar() {
        const part = (name) => {
            const element = document.createElement('div');
            element.className = name;
            return element;
        };
        this.bar = part('bar');
        this.bar.setAttribute('aria-hidden', 'true');
        this.bar.hidden = true;
        this.thumb = part('thumb');
        const up = part('up');
        const track = part('track');
        const down = part('down');
        track.append(this.thumb);
        this.bar.append(up, track, down);
        this.rowsElement.append(this.bar);
        // The bar moves the view only: it takes neither the focus nor a row.
        this.bar.addEventListener('pointerdown', (event) => {
            event.stopPropagation();
            event.preventDefault();
            if (event.button !== 0) return;
            this.bar.setPointerCapture(event.pointerId);
            if (event.target === this.thumb) {
                this.drag = { y: event.clientY, top: this.top };
                return;
            }
            const step = event.target === up ? -1 : event.target === down ? 1
                : event.clientY < this.thumb.getBoundingClientRect().top ? -this.inView : this.inView;
            this.setTop(this.top + step);
            this.repeat = setTimeout(() => {
                this.repeat = setInterval(() => this.setTop(this.top + step), kRepeatEvery);
            }, kRepeatDelay);
        });
        this.bar.addEventListener('pointermove', (event) => {
            const room = this.trackHeight - this.thumbHeight;
            if (this.drag && room > 0)
                this.setTop(Math.round(this.drag.top + ((event.clientY - this.drag.y) * this.maxTop) / (room * this.shownScale)));
        });
        for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
            this.bar.addEventListener(type, () => {
                this.drag = null;
                clearTimeout(this.repeat);
                clearInterval(this.repeat);
            });
        }
        this.bar.addEventListener('click', (event) => event.stopPropagation());
    }

    renderBar() {
        const shown = this.count > this.inView;
        this.bar.hidden = !shown;
        this.element.classList.toggle('scrolls', shown);
        if (!shown) return;
        this.trackHeight = Math.max(0, this.height - 2 * kArrowHeight);
        this.thumbHeight = Math.min(this.trackHeight,
            Math.max(kMinThumb, Math.round((this.trackHeight * this.inView) / this.count)));
        const room = this.trackHeight - this.thumbHeight;
        this.thumb.style.top = `${this.maxTop === 0 ? 0 : Math.round((room * this.top) / this.maxTop)}px`;
        this.thumb.style.height = `${this.thumbHeight}px`;
    }

    get maxTop() {
        return Math.max(0, this.count - this.inView);
    }

    get scrollPixels() {
        return Math.min(this.maxTop * kRowHeight, kMaxScrollPixels);
    }

    setCount(count) {
        this.count = count;
        this.spacer.style.height = `${this.scrollPixels}px`;
        this.setTop(Math.min(this.top, this.maxTop));
    }

    clear() {
        this.top = 0;
        this.setCount(0);
    }

    setTop(top) {
        this.top = Math.max(0, Math.min(top, this.maxTop));
        const pixels = this.maxTop === 0 ? 0 : Math.round((this.top / this.maxTop) * this.scrollPixels);
        if (this.element.scrollTop !== pixels) {
            this.settingScroll = true;
            this.element.scrollTop = pixels;
        }
        this.render();
    }

    scrolled() {
        if (this.settingScroll) {
            this.settingScroll = false;
            return;
        }
        const pixels = this.element.scrollTop;
        this.top = this.scrollPixels === 0 ? 0 : Math.round((pixels / this.scrollPixels) * this.maxTop);
        this.render();
    }

    render() {
        const current = this.core.current(this.index);
        let active = '';
        const elements = this.shownElements();
        elements.forEach((element, k) => {
            const row = this.top + k;
            const text = this.text(row);
            if (element.textContent !== text) element.textContent = text;
            if (this.label) element.setAttribute('aria-label', this.label(row));
            if (this.spoken) element.setAttribute('aria-description', this.spoken(row));
            element.setAttribute('aria-selected', String(this.core.selected(this.index, row)));
            element.setAttribute('aria-posinset', String(row + 1));
            element.setAttribute('aria-setsize', String(this.count));
            element.classList.toggle('current', row === current);
            if (row === current) active = element.id;
        });
        if (active) this.element.setAttribute('aria-activedescendant', active);
        else this.element.removeAttribute('aria-activedescendant');
        // The options are the list box's own children for screen readers, and its first ones:
        // Firefox makes the sticky box that holds them a child too, and Orca takes the count
        // from the first child.
        this.showEmpty(this.count === 0 ? this.empty : '');
        const owned = [...(this.emptyElement ? [this.emptyElement] : []), ...elements, this.rowsElement];
        this.element.setAttribute('aria-owns', owned.map((element) => element.id).join(' '));
        this.renderBar();
    }

    // An empty list says so, and holds one disabled option that says so too: Orca fails on a
    // list box without children and then says nothing of it at all in Chromium, and a list box's
    // children must be options.
    showEmpty(words) {
        if (words) this.element.setAttribute('aria-description', words);
        else this.element.removeAttribute('aria-description');
        if (words && !this.emptyElement) {
            this.emptyElement = document.createElement('div');
            this.emptyElement.className = 'offscreen';
            this.emptyElement.setAttribute('role', 'option');
            this.emptyElement.setAttribute('aria-disabled', 'true');
            this.emptyElement.setAttribute('aria-setsize', '0');
            this.emptyElement.id = `${this.element.id}-empty`;
            this.rowsElement.prepend(this.emptyElement);
        }
        if (this.emptyElement) this.emptyElement.textContent = words;
        if (!words && this.emptyElement) {
            this.emptyElement.remove();
            this.emptyElement = null;
        }
    }

    // Brings the current row into view, as a list box does after a key moved it.
    showCurrent() {
        const current = this.core.current(this.index);
        if (current < 0) return this.render();
        if (current < this.top) this.setTop(current);
        else if (current >= this.top + this.inView) this.setTop(current - this.inView + 1);
        else this.render();
    }

    // The list's part of an answer to something done elsewhere.
    show(change) {
        if (change.changed) this.showCurrent();
    }

    // The core's answer to something done in the list; false when the list did nothing with it.
    answered(effects) {
        if (effects.lists[this.name].unhandled) return false;
        this.showCurrent();
        this.onAnswer(effects);
        return true;
    }

    rowAt(event) {
        const box = this.rowsElement.getBoundingClientRect();
        const scale = this.shownScale;
        const k = Math.floor((event.clientY - box.top) / (kRowHeight * scale));
        const right = this.element.getBoundingClientRect().left + (this.element.clientLeft + this.element.clientWidth -
            (this.bar.hidden ? 0 : kBarWidth)) * scale;
        if (k < 0 || k >= this.inView || event.clientX >= right) return -1;
        const row = this.top + k;
        return row < this.count ? row : -1;
    }

    pointerDown(event) {
        this.lastPointer = event.pointerType;
        if (event.pointerType !== 'mouse' || event.button !== 0) return;
        const row = this.rowAt(event);
        if (row < 0) return;
        this.element.focus();
        event.preventDefault();
        this.dragging = true;
        this.answered(this.core.listClick(this.index, row, event.shiftKey ? 1 : 0, event.ctrlKey || event.metaKey ? 1 : 0));
    }

    pointerMove(event) {
        if (!this.dragging || event.buttons !== 1) return;
        const row = this.rowAt(event);
        if (row >= 0 && row !== this.core.current(this.index)) this.answered(this.core.listExtend(this.index, row));
    }

    // A tap chooses as a click does; a mouse has chosen on its press already.
    tap(event) {
        if (this.lastPointer === 'mouse' || this.lastPointer === undefined) return;
        this.lastPointer = undefined;
        const row = this.rowAt(event);
        if (row < 0) return;
        this.element.focus();
        this.answered(this.core.listClick(this.index, row, 0, 0));
    }

    wheel(event) {
        if (event.deltaY === 0 || this.count <= this.inView) return;
        event.preventDefault();
        this.setTop(this.top + Math.sign(event.deltaY) * kWheelRows);
    }

    key(event) {
        const control = event.ctrlKey || event.metaKey;
        if (this.multiple && control && (event.key === 'a' || event.key === 'A')) {
            event.preventDefault();
            this.answered(this.core.listSelectAll(this.index));
            return;
        }
        const key = ListKey[event.key];
        if (key === undefined || event.altKey) return;
        if (this.answered(this.core.listKey(this.index, key, this.inView, event.shiftKey ? 1 : 0, control ? 1 : 0)))
            event.preventDefault();
    }
}
