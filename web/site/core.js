// SPDX-License-Identifier: MIT
// The core compiled to WebAssembly, behind a few plain calls. Every answer of a handler is a set
// of facts (integers the page uses as they are) and texts the core worded.
import loadCore from './zudozurize-core.js';

// Compiling starts as the script starts, before the page connects its controls; a host that
// does not serve the core as application/wasm gets the slower way.
const wasmUrl = new URL('zudozurize-core.wasm', import.meta.url);
const compiling = WebAssembly.compileStreaming(fetch(wasmUrl))
    .catch(() => fetch(wasmUrl).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

export const Fact = Object.freeze({
    ChangedLeft: 0, ChangedTop: 1, ChangedWidth: 2, ChangedHeight: 3, ListCleared: 4,
    FirstNewRow: 5, NewRows: 6, Focus: 7, BoxesEmptied: 8, LegendsShown: 9, HasHelp: 10,
    HasFinalXDescription: 11, RunStarted: 12, Busy: 13, Quit: 14, Running: 15, Rows: 16,
    PassesDone: 17, PassesNeeded: 18, DeviceLeft: 19, DeviceTop: 20, DeviceWidth: 21,
    DeviceHeight: 22, Current: 23, SelectionChanged: 24, Unhandled: 25,
});
const kFactCount = 26;
const Text = Object.freeze({ HelpText: 0, FinalXDescription: 1, Announcement: 2, Message: 3 });

export const ListKey = Object.freeze({
    ArrowUp: 0, ArrowDown: 1, PageUp: 2, PageDown: 3, Home: 4, End: 5, ' ': 6,
});

export class Core {
    static async load(languages) {
        const compiled = await compiling;
        const module = await loadCore({
            instantiateWasm(imports, receive) {
                const instance = new WebAssembly.Instance(compiled, imports);
                receive(instance);
                return instance.exports;
            },
        });
        return new Core(module, languages);
    }

    constructor(module, languages) {
        this.m = module;
        this.call('zz_start', languages.join(','));
        this.japanese = module._zz_japanese() !== 0;
    }

    // Calls an exported function, handing strings over as UTF-8.
    call(name, ...args) {
        const m = this.m;
        const allocated = [];
        const values = args.map((arg) => {
            if (typeof arg !== 'string') return arg;
            const size = m.lengthBytesUTF8(arg) + 1;
            const pointer = m._malloc(size);
            m.stringToUTF8(arg, pointer, size);
            allocated.push(pointer);
            return pointer;
        });
        try {
            return m['_' + name](...values);
        } finally {
            allocated.forEach((pointer) => m._free(pointer));
        }
    }

    string(name, ...args) {
        return this.m.UTF8ToString(this.call(name, ...args));
    }

    facts() {
        const pointer = this.m._zz_facts() >> 2;
        return Array.from(this.m.HEAP32.subarray(pointer, pointer + kFactCount));
    }

    effects() {
        const f = this.facts();
        const text = (which) => this.m.UTF8ToString(this.m._zz_text(which));
        return {
            changed: { left: f[Fact.ChangedLeft], top: f[Fact.ChangedTop],
                width: f[Fact.ChangedWidth], height: f[Fact.ChangedHeight] },
            listCleared: f[Fact.ListCleared] !== 0,
            firstNewRow: f[Fact.FirstNewRow],
            newRows: f[Fact.NewRows],
            focus: f[Fact.Focus] > 0 ? 'Text' + f[Fact.Focus] : null,
            boxesEmptied: f[Fact.BoxesEmptied] !== 0,
            legendsShown: f[Fact.LegendsShown] !== 0,
            helpText: f[Fact.HasHelp] ? text(Text.HelpText) : null,
            finalXDescription: f[Fact.HasFinalXDescription] ? text(Text.FinalXDescription) : null,
            announcement: text(Text.Announcement),
            message: text(Text.Message),
            runStarted: f[Fact.RunStarted] !== 0,
            busy: f[Fact.Busy] !== 0,
            quit: f[Fact.Quit] !== 0,
            running: f[Fact.Running] !== 0,
            rows: f[Fact.Rows],
            passesDone: f[Fact.PassesDone],
            passesNeeded: f[Fact.PassesNeeded],
        };
    }

    handle(name, ...args) {
        this.call(name, ...args);
        return this.effects();
    }

    equations() {
        const count = this.m._zz_equation_count();
        return Array.from({ length: count }, (_, i) => this.string('zz_equation', i));
    }

    spokenEquations() {
        const count = this.m._zz_equation_count();
        return Array.from({ length: count }, (_, i) => this.string('zz_spoken_equation', i));
    }

    // Controls' names for screen readers, by their design names.
    names() {
        const controls = ['Text1', 'Text2', 'Text3', 'Text4', 'List1', 'List2', 'Picture1'];
        return Object.fromEntries(controls.map((id, k) => [id, this.string('zz_name', k + 1)]));
    }

    word(context, source) {
        return this.string('zz_word', context, source);
    }

    warmUp() {
        this.m._zz_warm_up();
    }

    progressText() {
        return this.string('zz_progress_text');
    }

    plotDescription() {
        return this.string('zz_plot_description');
    }

    rowText(index) {
        return this.string('zz_row_text', index);
    }

    spokenRow(index) {
        return this.string('zz_row_spoken', index);
    }

    copy(html) {
        return this.string('zz_copy', html ? 1 : 0);
    }

    resize(width, height, ratio) {
        this.m._zz_resize(width, height, ratio);
    }

    // The device pixels under a rectangle of logical pixels, as an ImageData and its place.
    pixels(left, top, width, height) {
        const pointer = this.m._zz_rgba(left, top, width, height);
        const f = this.facts();
        const w = f[Fact.DeviceWidth];
        const h = f[Fact.DeviceHeight];
        if (w === 0 || h === 0) return null;
        // A view of the core's memory, not a copy: it is drawn at once, before the core runs again.
        const bytes = new Uint8ClampedArray(this.m.HEAPU8.buffer, pointer, w * h * 4);
        return { image: new ImageData(bytes, w, h), x: f[Fact.DeviceLeft], y: f[Fact.DeviceTop] };
    }

    // Selection calls answer the list's current row and whether its selection changed.
    list(name, ...args) {
        this.call(name, ...args);
        const f = this.facts();
        return {
            current: f[Fact.Current],
            selectionChanged: f[Fact.SelectionChanged] !== 0,
            unhandled: f[Fact.Unhandled] !== 0,
        };
    }

    selected(list, row) {
        return this.m._zz_list_selected(list, row) !== 0;
    }

    current(list) {
        return this.m._zz_list_current(list);
    }
}
