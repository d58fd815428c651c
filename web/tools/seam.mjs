// SPDX-License-Identifier: MIT
// Reads web/seam.def, the one declaration of what the page and the core say to each other, and
// writes the page's side of it: frozen tables of the facts, texts, boxes, named controls, lists,
// menu items, steps, list keys, plot keys, voices and the plot menu's actions by position, and a
// class with one method a function that calls it by its own name.
//   node web/tools/seam.mjs web/seam.def build-web/seam.js
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const kAnswers = new Set(['VALUE', 'EFFECTS']);
const kParameterTypes = new Set(['int', 'double', 'const char*']);
const kReturnTypes = new Set(['void', 'int', 'double', 'const char*', 'std::int32_t*', 'const std::uint8_t*', 'const float*']);

export function readSeam(path) {
    const seam = { facts: [], texts: [], boxes: [], named: [], lists: [], listMenu: [], steps: [], listKeys: [],
        plotKeys: [], voices: [], plotMenu: [], functions: [] };
    const lines = readFileSync(path, 'utf8').split('\n');
    lines.forEach((raw, index) => {
        const line = raw.replace(/\/\/.*$/, '').trim();
        if (line === '') return;
        const fail = (why) => { throw new Error(`${path}:${index + 1}: ${why}: ${raw}`); };
        const entry = /^(ZZ_[A-Z_]+)\((.*)\)$/.exec(line);
        if (!entry) fail('not an entry');
        const [, macro, body] = entry;
        const name = (list) => {
            if (!/^[A-Za-z][A-Za-z0-9]*$/.test(body)) fail('not a name');
            if (list.includes(body)) fail('named twice');
            list.push(body);
        };
        if (macro === 'ZZ_FACT') name(seam.facts);
        else if (macro === 'ZZ_TEXT') name(seam.texts);
        else if (macro === 'ZZ_BOX') name(seam.boxes);
        else if (macro === 'ZZ_NAMED') name(seam.named);
        else if (macro === 'ZZ_LIST') name(seam.lists);
        else if (macro === 'ZZ_LIST_MENU') name(seam.listMenu);
        else if (macro === 'ZZ_STEP') name(seam.steps);
        else if (macro === 'ZZ_VOICE') name(seam.voices);
        else if (macro === 'ZZ_PLOT_MENU') name(seam.plotMenu);
        else if (macro === 'ZZ_LIST_KEY' || macro === 'ZZ_PLOT_KEY') {
            const key = /^([A-Za-z]+), ("(?:[^"\\]|\\.)+")$/.exec(body) ?? fail('not a key and its name');
            const keys = macro === 'ZZ_LIST_KEY' ? seam.listKeys : seam.plotKeys;
            if (keys.some((k) => k.dom === JSON.parse(key[2]))) fail('named twice');
            keys.push({ key: key[1], dom: JSON.parse(key[2]) });
        } else if (macro === 'ZZ_FUNCTION') {
            const f = /^([A-Z]+), ([^,]+), (zz_[a-z_]+), ([a-z][A-Za-z]*), \((.*)\)$/.exec(body) ?? fail('not a function');
            const [, answer, returns, cName, method, list] = f;
            if (!kAnswers.has(answer)) fail(`unknown answer ${answer}`);
            if (!kReturnTypes.has(returns)) fail(`unknown return type ${returns}`);
            const parameters = list === '' ? [] : list.split(',').map((p) => {
                const parameter = /^(.*[^A-Za-z_])([A-Za-z_]+)$/.exec(p.trim()) ?? fail('not a parameter');
                const type = parameter[1].trim();
                if (!kParameterTypes.has(type)) fail(`unknown parameter type ${type}`);
                return { type, name: parameter[2] };
            });
            if (seam.functions.some((g) => g.cName === cName || g.method === method)) fail('declared twice');
            seam.functions.push({ answer, returns, cName, method, parameters });
        } else fail(`unknown macro ${macro}`);
    });
    return seam;
}

const table = (names) => `Object.freeze({ ${names.map((name, k) => `${JSON.stringify(name)}: ${k}`).join(', ')} })`;

export function seamModule(seam) {
    const out = [
        '// Generated from web/seam.def by web/tools/seam.mjs: edit those, not this.',
        `export const Fact = ${table(seam.facts)};`,
        `export const kFactCount = ${seam.facts.length};`,
        `export const Text = ${table(seam.texts)};`,
        `export const Box = ${table(seam.boxes)};`,
        `export const Named = ${table(seam.named)};`,
        `export const List = ${table(seam.lists)};`,
        `export const ListMenu = ${table(seam.listMenu)};`,
        `// The steps of applying an answer, in the order they are taken.`,
        `export const Step = ${table(seam.steps)};`,
        `export const ListKey = ${table(seam.listKeys.map((k) => k.dom))};`,
        `export const PlotKey = ${table(seam.plotKeys.map((k) => k.dom))};`,
        `export const Voice = ${table(seam.voices)};`,
        `export const PlotMenu = ${table(seam.plotMenu)};`,
        '',
        '// The core\'s functions by name; a subclass says what effects() answers.',
        'export class Seam {',
        '    constructor(module) {',
        '        this.m = module;',
        '    }',
        '',
        '    // A string in the core\'s memory, freed by release().',
        '    utf8(text, allocated) {',
        '        const size = this.m.lengthBytesUTF8(text) + 1;',
        '        const pointer = this.m._malloc(size);',
        '        this.m.stringToUTF8(text, pointer, size);',
        '        allocated.push(pointer);',
        '        return pointer;',
        '    }',
        '',
        '    release(allocated) {',
        '        allocated.forEach((pointer) => this.m._free(pointer));',
        '    }',
    ];
    for (const f of seam.functions) {
        const strings = f.parameters.some((p) => p.type === 'const char*');
        const args = f.parameters.map((p) => (p.type === 'const char*' ? `this.utf8(${p.name}, allocated)` : p.name));
        let call = `this.m._${f.cName}(${args.join(', ')})`;
        if (f.returns === 'const char*') call = `this.m.UTF8ToString(${call})`;
        const after = { VALUE: null, EFFECTS: 'return this.effects();' }[f.answer];
        const body = [];
        if (strings) {
            body.push('const allocated = [];');
            body.push('try {');
            body.push(`    ${f.returns === 'void' ? '' : 'return '}${call};`);
            body.push('} finally {', '    this.release(allocated);', '}');
        } else body.push(`${f.returns === 'void' ? '' : 'return '}${call};`);
        if (after) body.push(after);
        out.push('', `    ${f.method}(${f.parameters.map((p) => p.name).join(', ')}) {`,
            ...body.map((line) => `        ${line}`), '    }');
    }
    out.push('}', '');
    return out.join('\n');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [definition, output] = process.argv.slice(2);
    mkdirSync(dirname(output), { recursive: true });
    writeFileSync(output, seamModule(readSeam(definition)));
}
