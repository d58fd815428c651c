// SPDX-License-Identifier: MIT
// What a browser's page is checked against, whichever browser drives it: the table tool's rows
// (TABLE_TOOL) and the Japanese catalogue the page is built with.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

export const tableTool = process.env.TABLE_TOOL;
export const catalogue = readFileSync(new URL('../../translations/zudozurize_ja.ts', import.meta.url), 'utf8');

export const table = (...args) => execFileSync(tableTool, args.map(String),
    { env: { ...process.env, LANG: 'C' }, maxBuffer: 1 << 26 }).toString('utf8');

// A text's Japanese translation.
export const translation = (source) => {
    const escaped = source.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    return catalogue.match(new RegExp(`<source>${escaped}</source>\\s*<translation>([^<]*)</translation>`))[1];
};
