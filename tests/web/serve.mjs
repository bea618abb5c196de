// A small static server for the web build's site folder, on 127.0.0.1 only.
//   node serve.mjs SITE_DIR        serves on PORT (default 8080, or the next free port) until Ctrl-C
// It serves as a production host would: the pre-compressed .br or .gz beside a file when the browser
// accepts it, hashed names cached for a year, everything else (index.html, the service worker, the
// manifest) revalidated each time. The browser tests import serve() and take a free port. .wasm must be
// application/wasm: streaming compilation refuses anything else.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

// The policy index.html carries as a meta, plus what only a header can say (no framing by other sites).
export const CONTENT_SECURITY_POLICY =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; connect-src 'self'; " +
  "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// name.0123456789.ext: the build put the content's hash in the name, so the file under it never changes.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
// Pre-compressed copies beside the file (package_site.mjs), best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The encodings the request accepts ("br;q=0" refuses brotli).
function accepted(header) {
  const result = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) result.add(name);
  }
  return result;
}

// The file a request's path names inside root, or the status that refuses it: 400 for a path that is not
// one (bad percent-encoding, a NUL byte, which the file system calls would throw on), 403 outside root.
function fileOf(root, url) {
  let rel;
  try {
    rel = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return { status: 400 };
  }
  if (rel.includes('\0')) return { status: 400 };
  const file = path.resolve(root, '.' + (rel.endsWith('/') ? rel + 'index.html' : rel));
  if (file !== root && !file.startsWith(root + path.sep)) return { status: 403 };
  return { file };
}

// Every request gets an answer: whatever goes wrong is a 500 for that request, never the server's end.
function handler(root) {
  const serveFile = fileServer(root);
  return (req, res) => {
    try {
      serveFile(req, res);
    } catch (err) {
      console.error(`serve: ${req.method} ${JSON.stringify(req.url)} failed: ${err.message}`);
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' });
      res.end();
    }
  };
}

function fileServer(root) {
  return (req, res) => {
    const { file, status } = fileOf(root, req.url);
    if (status) {
      res.writeHead(status, { 'Content-Type': 'text/plain' }).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const wanted = accepted(req.headers['accept-encoding']);
      let body = file;
      let size = stat.size;
      let encoding = null;
      for (const [name, suffix] of ENCODINGS) {
        if (!wanted.has(name)) continue;
        try {
          size = fs.statSync(file + suffix).size;
          body = file + suffix;
          encoding = name;
          break;
        } catch {
          // no copy in this encoding
        }
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'Content-Security-Policy': CONTENT_SECURITY_POLICY,
        'X-Content-Type-Options': 'nosniff',
        // The copy sent depends on Accept-Encoding: caches must keep one per encoding.
        Vary: 'Accept-Encoding',
        ETag: `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`,
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (req.headers['if-none-match'] === headers.ETag) {
        delete headers['Content-Type'];
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      // A file that goes between the stat and the read (a rebuild) cuts this answer short, nothing more.
      fs.createReadStream(body).on('error', () => res.destroy()).pipe(res);
    });
  };
}

// Resolves to { server, url } once listening; port 0 picks a free port.
export function serve(siteDir, port = 0) {
  const root = path.resolve(siteDir);
  return new Promise((resolve, reject) => {
    const server = http.createServer(handler(root));
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

async function main() {
  const site = process.argv[2];
  if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error(`usage: node serve.mjs SITE_DIR   (no index.html in ${site ?? '?'}: build the web version first)`);
    process.exit(2);
  }
  const first = Number(process.env.PORT || 8080);
  for (let port = first; port < first + 20; port++) {
    try {
      const { url } = await serve(site, port);
      console.log(`Dunmoor is served at ${url}  (open it in a browser; Ctrl-C stops the server)`);
      // Browsers keep connections open, so don't wait for them: stopping is a normal end.
      const stop = () => process.exit(0);
      process.on('SIGINT', stop);
      process.on('SIGTERM', stop);
      return;
    } catch (err) {
      if (err.code !== 'EADDRINUSE') throw err;
    }
  }
  console.error(`ports ${first}-${first + 19} are all taken; choose another with PORT=...`);
  process.exit(1);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await main();
