// A small static server for the web build's site folder, on 127.0.0.1 only.
//   node serve.mjs SITE_DIR        serves on PORT (default 8080, or the next free port) until Ctrl-C
// The browser tests import serve() and take a free port. .wasm must be application/wasm: streaming
// compilation refuses anything else.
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
};

function handler(root) {
  return (req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, '.' + (rel.endsWith('/') ? rel + 'index.html' : rel));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-store',
      });
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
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
