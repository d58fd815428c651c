// SPDX-License-Identifier: MIT
// Puts the whole site into one folder, ready for any static host: the page, its script bundled
// into one file with the core's JavaScript glue, the core compiled to WebAssembly, the icons, and
// a service worker that lists them all under a version made from their contents. One script
// instead of four saves the page a round of requests at start-up.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { build } from 'esbuild';

const [root, wasmBuild, out] = process.argv.slice(2);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const site = join(root, 'web', 'site');
for (const name of readdirSync(site).filter((name) => !name.endsWith('.js')))
    copyFileSync(join(site, name), join(out, name));
copyFileSync(join(wasmBuild, 'zudozurize-core.wasm'), join(out, 'zudozurize-core.wasm'));
for (const size of [48, 64, 128, 256])
    copyFileSync(join(root, 'data', `icon-${size}.png`), join(out, `icon-${size}.png`));
copyFileSync(join(root, 'data', 'org.zudozurize.ZudozUrize.svg'), join(out, 'icon.svg'));

// The page's modules import the glue and the seam's module from beside them, where the core's
// build wrote them.
const glue = {
    name: 'glue',
    setup(builder) {
        builder.onResolve({ filter: /^\.\/(zudozurize-core|seam)\.js$/ }, (args) => ({ path: resolve(wasmBuild, args.path) }));
    },
};
await build({ entryPoints: [join(site, 'app.js')], bundle: true, format: 'esm', minify: true,
    target: 'es2020', outfile: join(out, 'app.js'), plugins: [glue], logLevel: 'warning',
    legalComments: 'none' });

const files = readdirSync(out).sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(out, name)));
const worker = readFileSync(join(site, 'sw.js'), 'utf8')
    .replace("'@VERSION@'", JSON.stringify(`zudozurize-${hash.digest('hex').slice(0, 16)}`))
    .replace('@FILES@', JSON.stringify(['./', ...files]));
writeFileSync(join(out, 'sw.js'), worker);
