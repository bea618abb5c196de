// Makes the site folder a static host serves as it is, from the linked dunmoor.js/.wasm, the font (served as
// dunmoor.data, which pre.js fetches) and the page's files in app/web:
//   node package_site.mjs LINK_DIR SHELL_DIR FONT SITE_DIR
// - Every file but index.html, the service worker and the manifest gets its content's hash in its name, so a
//   host can let browsers keep it for a year: a new build is new names, never a stale file under an old one.
// - page.js learns the hashed names of what dunmoor.js loads (Module.locateFile); index.html, the manifest
//   and the service worker name the hashed files.
// - The service worker's cache is named after the hash of everything it caches: a new build is a new cache.
// - Each compressible file gets a .gz and a .br beside it, made once here instead of by the host per request.
// - The PNG icons are drawn here, so no binary is committed.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { drawIconPng } from './icon_png.mjs';

const [linkDir, shellDir, fontFile, siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node package_site.mjs LINK_DIR SHELL_DIR FONT SITE_DIR');
  process.exit(2);
}

const COMPRESSIBLE = new Set(['.html', '.js', '.css', '.wasm', '.data', '.svg', '.webmanifest']);
const ICON_SIZES = [192, 512];

const contentHash = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
const hashedName = (name, bytes) => {
  const ext = path.extname(name);
  return `${path.basename(name, ext)}.${contentHash(bytes)}${ext}`;
};
const read = (dir, name) => fs.readFileSync(path.join(dir, name));
const fill = (template, values) =>
  template.replace(/\{\{([\w.-]+)\}\}/g, (_, key) => {
    if (!(key in values)) throw new Error(`no value for {{${key}}}`);
    return values[key];
  });

// Every file of the site, by the name the sources use.
const files = new Map();   // source name -> { name, bytes }
const addHashed = (source, bytes) => files.set(source, { name: hashedName(source, bytes), bytes });
const addPlain = (name, bytes) => files.set(name, { name, bytes });
const nameOf = (source) => files.get(source).name;

for (const name of ['dunmoor.wasm', 'dunmoor.js']) addHashed(name, read(linkDir, name));
addHashed('dunmoor.data', fs.readFileSync(fontFile));
addHashed('page.css', read(shellDir, 'page.css'));
addHashed('icon.svg', read(shellDir, 'icon.svg'));
for (const size of ICON_SIZES) addHashed(`icon-${size}.png`, drawIconPng(size));

// What dunmoor.js asks for by its link-time names.
const loaded = { 'dunmoor.wasm': nameOf('dunmoor.wasm'), 'dunmoor.data': nameOf('dunmoor.data') };
addHashed('page.js', Buffer.from(fill(read(shellDir, 'page.js').toString(), { files: JSON.stringify(loaded) })));

const names = Object.fromEntries([...files].map(([source, { name }]) => [source, name]));
addPlain('manifest.webmanifest', Buffer.from(fill(read(shellDir, 'manifest.webmanifest').toString(), names)));
addPlain('index.html', Buffer.from(fill(read(shellDir, 'index.html').toString(), names)));

// The worker caches every file above; the page's address itself is answered with index.html.
const cached = [...files.values()].map((f) => f.name).sort();
const version = contentHash(Buffer.concat([...files.values()]
  .sort((a, b) => (a.name < b.name ? -1 : 1))
  .flatMap((f) => [Buffer.from(`${f.name}\n`), f.bytes])));
addPlain('sw.js', Buffer.from(fill(read(shellDir, 'service_worker.js').toString(), {
  cache: `dunmoor-${version}`,
  assets: JSON.stringify(cached),
})));

// A fresh folder: the previous build's hashed names must not linger for a host to serve.
fs.rmSync(siteDir, { recursive: true, force: true });
fs.mkdirSync(siteDir, { recursive: true });
// What a browser downloads, by file: the smallest encoding the host has for it (the service worker fetches
// every file on a first visit, so the sum is the first visit's download).
const downloads = [];
for (const { name, bytes } of files.values()) {
  const file = path.join(siteDir, name);
  fs.writeFileSync(file, bytes);
  const download = { name, plain: bytes.length, gzip: null, brotli: null };
  downloads.push(download);
  if (!COMPRESSIBLE.has(path.extname(name))) continue;
  const gzip = zlib.gzipSync(bytes, { level: 9 });
  const brotli = zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  // A compressed copy that is no smaller is not worth a Content-Encoding: the host sends the file itself.
  if (gzip.length < bytes.length) {
    fs.writeFileSync(`${file}.gz`, gzip);
    download.gzip = gzip.length;
  }
  if (brotli.length < bytes.length) {
    fs.writeFileSync(`${file}.br`, brotli);
    download.brotli = brotli.length;
  }
}
const smallest = (d, encoding) => Math.min(d.plain, d[encoding] ?? d.plain);
const total = (encoding) => downloads.reduce((sum, d) => sum + smallest(d, encoding), 0);
const column = (value) => String(value ?? '-').padStart(9);
console.log(`${'file'.padEnd(28)}${column('bytes')}${column('gzip')}${column('brotli')}`);
for (const d of downloads.sort((a, b) => smallest(b, 'brotli') - smallest(a, 'brotli')))
  console.log(`${d.name.padEnd(28)}${column(d.plain)}${column(d.gzip)}${column(d.brotli)}`);
const kb = (bytes) => `${bytes} bytes = ${(bytes / 1000).toFixed(1)} KB`;
console.log(`first visit: ${kb(total('brotli'))} with brotli, ${kb(total('gzip'))} with gzip`);
console.log(`site: ${cached.length + 1} files, cache dunmoor-${version}`);
