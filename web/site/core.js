// SPDX-License-Identifier: MIT
// The core compiled to WebAssembly, behind the calls web/seam.def declares. Every answer of a
// handler is a set of facts (integers the page uses as they are) and texts the core worded.
import loadCore from './zudozurize-core.js';
import { Box, Fact, List, ListMenu, Named, PlotMenu, Seam, Text, kFactCount } from './seam.js';

// Compiling starts as the script starts, before the page connects its controls; a host that
// does not serve the core as application/wasm gets the slower way.
const wasmUrl = new URL('zudozurize-core.wasm', import.meta.url);
const compiling = WebAssembly.compileStreaming(fetch(wasmUrl))
    .catch(() => fetch(wasmUrl).then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));

export { Box, List, ListKey, ListMenu, PlotKey, PlotMenu, Step, Voice } from './seam.js';

export class Core extends Seam {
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
        super(module);
        this.start(languages.join(','));
        this.japanese = this.japaneseFlag() !== 0;
    }

    facts() {
        const pointer = this.factsPointer() >> 2;
        return Array.from(this.m.HEAP32.subarray(pointer, pointer + kFactCount));
    }

    effects() {
        const f = this.facts();
        const text = (which) => this.text(which);
        // Each list's change, by the list's name in the seam.
        const list = (name) => ({
            changed: f[Fact[`${name}Changed`]] !== 0,
            current: f[Fact[`${name}Current`]],
            selectionChanged: f[Fact[`${name}SelectionChanged`]] !== 0,
            unhandled: f[Fact[`${name}Unhandled`]] !== 0,
        });
        return {
            changed: { left: f[Fact.ChangedLeft], top: f[Fact.ChangedTop],
                width: f[Fact.ChangedWidth], height: f[Fact.ChangedHeight] },
            listCleared: f[Fact.ListCleared] !== 0,
            firstNewRow: f[Fact.FirstNewRow],
            newRows: f[Fact.NewRows],
            focus: f[Fact.Focus] >= 0 ? Object.keys(Box)[f[Fact.Focus]] : null,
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
            lists: Object.fromEntries(Object.keys(List).map((name) => [name, list(name)])),
            copied: f[Fact.HasCopy] ? { text: text(Text.CopiedText), html: text(Text.CopiedHtml) } : null,
            soundStarted: f[Fact.SoundStarted] !== 0,
            soundStopped: f[Fact.SoundStopped] !== 0,
            traceMoved: f[Fact.TraceMoved] !== 0,
        };
    }

    // The samples the last soundStarted asked for, interleaved: a view of the core's memory, to
    // be copied before the core runs again.
    samples() {
        return new Float32Array(this.m.HEAPU8.buffer, this.soundPointer(), this.soundLength());
    }

    // The trace point's row and logical pixel, or null.
    tracePoint() {
        this.trace();
        const f = this.facts();
        return f[Fact.Traced] === 0 ? null : { row: f[Fact.TraceRow], column: f[Fact.TracePixelColumn],
            pixelRow: f[Fact.TracePixelRow], inside: f[Fact.TraceInside] !== 0 };
    }

    // The plot's menu, in order: each item's text, whether it is enabled and its action's name.
    plotMenu() {
        const actions = Object.keys(PlotMenu);
        return Array.from({ length: this.plotMenuCount() }, (_, item) => ({ text: this.plotMenuText(item),
            enabled: this.plotMenuEnabled(item) !== 0, action: actions[this.plotMenuAction(item)] }));
    }

    equations() {
        return Array.from({ length: this.equationCount() }, (_, i) => this.equation(i));
    }

    spokenEquations() {
        return Array.from({ length: this.equationCount() }, (_, i) => this.spokenEquation(i));
    }

    // Controls' names for screen readers, by their design names.
    names() {
        return Object.fromEntries(Object.entries(Named).map(([id, control]) => [id, this.name(control)]));
    }

    // A list's context menu: each item's text, whether it can be taken, and its command.
    menu(list, touchedRow) {
        const commands = Object.keys(ListMenu);
        return Array.from({ length: this.menuLength(list, touchedRow) }, (_, k) => ({
            text: this.menuText(k),
            enabled: this.menuEnabled(k) !== 0,
            command: commands[this.menuCommand(k)],
        }));
    }

    // The device pixels under a rectangle of logical pixels, as an ImageData and its place.
    pixels(left, top, width, height) {
        const pointer = this.rgba(left, top, width, height);
        const f = this.facts();
        const w = f[Fact.DeviceWidth];
        const h = f[Fact.DeviceHeight];
        if (w === 0 || h === 0) return null;
        // A view of the core's memory, not a copy: it is drawn at once, before the core runs again.
        const bytes = new Uint8ClampedArray(this.m.HEAPU8.buffer, pointer, w * h * 4);
        return { image: new ImageData(bytes, w, h), x: f[Fact.DeviceLeft], y: f[Fact.DeviceTop] };
    }

    selected(list, row) {
        return this.listSelected(list, row) !== 0;
    }

    current(list) {
        return this.listCurrent(list);
    }
}
