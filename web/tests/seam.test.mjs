// SPDX-License-Identifier: MIT
// The page's side of the seam against the core's: what web/seam.def declares is exactly what the
// built core exports (beside emscripten's own), and each generated method calls its function by
// its own name with every argument, strings handed over in the core's memory.
//   SITE=out/web node --test web/tests/seam.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { readSeam, seamModule } from '../tools/seam.mjs';

const seam = readSeam(new URL('../seam.def', import.meta.url).pathname);
const site = process.env.SITE ?? new URL('../../out/web', import.meta.url).pathname;
// The runtime's own: the memory, the allocator, the stack and the constructors' call.
const emscripten =
    /^(memory|malloc|free|__wasm_call_ctors|__indirect_function_table|__errno_location|stack(Save|Restore|Alloc)|_?emscripten_stack_[a-z_]+)$/;

test('the core exports every declared function and nothing undeclared of its own', () => {
    const exports = WebAssembly.Module.exports(new WebAssembly.Module(readFileSync(join(site, 'zudozurize-core.wasm'))))
        .map((entry) => entry.name);
    const declared = seam.functions.map((f) => f.cName);
    assert.deepEqual(declared.filter((name) => !exports.includes(name)), [], 'declared but not exported');
    assert.deepEqual(exports.filter((name) => !declared.includes(name) && !emscripten.test(name)), [],
        'exported but not declared');
});

test('each method calls its own function with all its arguments', async () => {
    const { Seam } = await import(`data:text/javascript,${encodeURIComponent(seamModule(seam))}`);
    for (const f of seam.functions) {
        const calls = [];
        const strings = new Map();
        let next = 1000;
        const module = new Proxy({
            lengthBytesUTF8: (text) => text.length,
            stringToUTF8: (text, pointer) => strings.set(pointer, text),
            _malloc: () => (next += 16),
            _free: (pointer) => calls.push(['free', pointer]),
            UTF8ToString: (pointer) => `text at ${pointer}`,
        }, {
            get: (target, name) => target[name] ?? ((...args) => {
                calls.push([name, ...args.map((arg) => strings.get(arg) ?? arg)]);
                return 7;
            }),
        });
        const facade = new Seam(module);
        facade.effects = () => 'effects';
        const args = f.parameters.map((p, k) => (p.type === 'const char*' ? `string ${k}` : k + 0.5));
        const answer = facade[f.method](...args);
        const call = calls.find(([name]) => name !== 'free');
        assert.deepEqual(call, [`_${f.cName}`, ...args], f.method);
        const frees = calls.filter(([name]) => name === 'free').length;
        assert.equal(frees, args.filter((arg) => typeof arg === 'string').length, `${f.method} frees its strings`);
        const value = f.returns === 'void' ? undefined : f.returns === 'const char*' ? 'text at 7' : 7;
        const expected = { EFFECTS: 'effects' }[f.answer] ?? value;
        assert.equal(answer, expected, f.method);
    }
});

test('the tables count from zero in the order declared', async () => {
    const generated = await import(`data:text/javascript,${encodeURIComponent(seamModule(seam))}`);
    const tables = [[generated.Fact, seam.facts], [generated.Text, seam.texts], [generated.Box, seam.boxes],
        [generated.Named, seam.named], [generated.List, seam.lists], [generated.ListMenu, seam.listMenu],
        [generated.Step, seam.steps], [generated.ListKey, seam.listKeys.map((k) => k.dom)],
        [generated.PlotKey, seam.plotKeys.map((k) => k.dom)], [generated.Voice, seam.voices],
        [generated.PlotMenu, seam.plotMenu]];
    for (const [table, names] of tables) {
        assert.ok(Object.isFrozen(table));
        assert.deepEqual(Object.entries(table), names.map((name, k) => [name, k]));
    }
    assert.equal(generated.kFactCount, seam.facts.length);
});
