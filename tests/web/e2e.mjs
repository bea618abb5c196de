// The web build in headless Chromium (Debian's, driven by playwright-core), on a phone-sized viewport:
// it boots without page errors, the engine's frame counter advances, the canvas is drawn at CSS size x
// device pixel ratio, touches reach the engine in backbuffer pixels (origin lower left) without the
// emulated mouse button, a mouse click comes through GLFW, the save folder sits on IndexedDB, and the save
// the page writes as a reload unloads it is found by the reload; with ?dev=1&ads=always the app-open
// test ad appears over the start and its close button closes it (the default ads show one too: it is
// closed before the screenshot, so that web.png shows the game). The site is served as a production host
// would (serve.mjs): pre-compressed files, hashed names cached for good, the Content-Security-Policy, an
// answer to any request (the server run as ./dev web runs it); the page installs (manifest, service worker),
// plays offline once loaded, lets no touch scroll or zoom it, and a new build's service worker replaces the
// old one and its cache by the next load.
// With ?ads=never&dev=1 level 1 is played by touch: the board drawn (web-level.png's centre in the skin's
// colours), swipes moving the tiles, the level solved, its reward paid; CPU while the board waits and while
// the level completes is measured and printed, never checked. Progress is kept as a player would lose it
// otherwise, with no lifecycle event made by hand: a reload right after the completion, a level skipped by
// a rewarded video and a reload, navigating away and back, the browser killed (SIGKILL, every process) a
// second after a completion and started again on its profile; where IndexedDB is missing, refuses to open
// or refuses writes, the game still plays, says once that progress cannot be kept, and a reload finds it in
// the local copy. At a device pixel ratio of 1 on a screen the page fills, it never asks for fullscreen.
//   node e2e.mjs SITE_DIR [SCREENSHOT_DIR]      (exit 1 when a check fails; writes web.png)
// State is read through CDP Runtime.evaluate with userGesture:false: page.evaluate would grant the page
// user activation, which hides faults that only show without it (audio autoplay, for one).
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { serve } from './serve.mjs';
import { checkLandscape } from './checks/landscape.mjs';
import { checkStore } from './checks/store.mjs';
import { checkHint } from './checks/hint.mjs';
import { checkResume } from './checks/resume.mjs';
import { checkLevelMap } from './checks/level_map.mjs';

const SITE = path.resolve(process.argv[2] || 'build/web/site');
const OUT = path.resolve(process.argv[3] || 'build/screenshots');
const VIEWPORT = { width: 412, height: 915 };
const PIXEL_RATIO = 2;
const TIMEOUT_MS = 420_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const near = (a, b, tolerance) => Math.abs(a - b) <= tolerance;

function chromiumPath() {
  if (process.env.DUNMOOR_CHROMIUM) return process.env.DUNMOOR_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium not found (./dev setup installs the Debian package)');
  }
}

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` — ${detail}` : ''}`);
}

// Whether Chromium's sandbox works here (launch() finds out); startChromium goes without it when it does not.
let sandboxUsable = true;

async function launch() {
  const base = {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  };
  // Chromium refuses its sandbox as root; elsewhere keep it, unless the machine cannot provide one.
  const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  sandboxUsable = !isRoot;
  try {
    return await chromium.launch({ ...base, chromiumSandbox: !isRoot });
  } catch (err) {
    if (isRoot) throw err;
    console.log(`note: Chromium's sandbox is unavailable here (${String(err.message).split('\n')[0]}); running without it`);
    sandboxUsable = false;
    return chromium.launch({ ...base, chromiumSandbox: false });
  }
}

// A GET as any client makes it: status, headers and the body exactly as sent.
const get = (url, headers = {}) => new Promise((resolve, reject) => {
  http.get(url, { headers }, (res) => {
    const parts = [];
    res.on('data', (d) => parts.push(d));
    res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
  }).on('error', reject);
});

// What the served copy of the site holds, and what the host says about its files.
async function checkHosting(site, url) {
  const names = fs.readdirSync(site);
  const wasm = names.find((n) => /^dunmoor\.[0-9a-f]{10}\.wasm$/.test(n));
  const script = names.find((n) => /^dunmoor\.[0-9a-f]{10}\.js$/.test(n));
  check('the build names its js, wasm and data by their content', wasm && script && names.some((n) => /^dunmoor\.[0-9a-f]{10}\.data$/.test(n)),
        names.filter((n) => n.startsWith('dunmoor.')).join(', '));
  const raw = fs.readFileSync(path.join(site, wasm));
  const br = await get(url + wasm, { 'Accept-Encoding': 'gzip, deflate, br' });
  const gz = await get(url + wasm, { 'Accept-Encoding': 'gzip' });
  const plain = await get(url + wasm, { 'Accept-Encoding': 'br;q=0, identity' });
  check('brotli when accepted: Content-Encoding br, Vary, and it decodes to the file',
        br.headers['content-encoding'] === 'br' && /accept-encoding/i.test(br.headers.vary) && br.body.length < raw.length &&
          zlib.brotliDecompressSync(br.body).equals(raw), `${br.headers['content-encoding']}, ${br.body.length} of ${raw.length} bytes`);
  check('gzip when only gzip is accepted', gz.headers['content-encoding'] === 'gzip' && zlib.gunzipSync(gz.body).equals(raw),
        `${gz.headers['content-encoding']}, ${gz.body.length} bytes`);
  check('the file itself when no compression is accepted', plain.headers['content-encoding'] === undefined && plain.body.equals(raw),
        `${plain.headers['content-encoding']}, ${plain.body.length} bytes`);
  const index = await get(url, { 'Accept-Encoding': 'br' });
  const worker = await get(url + 'sw.js');
  check('hashed files are cached for a year, immutable', br.headers['cache-control'] === 'public, max-age=31536000, immutable',
        br.headers['cache-control']);
  check('index.html and the service worker are revalidated', index.headers['cache-control'] === 'no-cache' &&
        worker.headers['cache-control'] === 'no-cache', `${index.headers['cache-control']}, ${worker.headers['cache-control']}`);
  const again = await get(url, { 'Accept-Encoding': 'br', 'If-None-Match': index.headers.etag });
  check('a revalidated index.html that has not changed is a 304', again.status === 304 && again.body.length === 0, String(again.status));
  check('the host sends a Content-Security-Policy', /script-src 'self' 'wasm-unsafe-eval'/.test(index.headers['content-security-policy']),
        index.headers['content-security-policy']);
}

// The RGB(A) pixels of a PNG as Chromium's screenshots are (8 bits a channel, not interlaced).
function decodePng(file) {
  const width = file.readUInt32BE(16);
  const height = file.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[file[25]];
  if (file[24] !== 8 || !channels || file[28] !== 0) throw new Error('unexpected PNG format');
  const chunks = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    if (file.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(file.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i++) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + i] = (x + predicted) & 0xff;
    }
  }
  return { file, width, height, channels, pixels };
}

// The colours of a rectangle of an image, its corners as fractions of the width and height.
function regionColours(image, left, top, right, bottom) {
  const colours = [];
  for (let y = Math.floor(top * image.height); y < bottom * image.height; y++) {
    for (let x = Math.floor(left * image.width); x < right * image.width; x++) {
      const at = (y * image.width + x) * image.channels;
      colours.push([image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]]);
    }
  }
  return { share: (test) => colours.filter(test).length / colours.length };
}

// Reads and drives one page through its CDP session: the status, waits on it, touches as a finger makes
// them (trusted events), and the game's buttons tapped by their place in the state.
// A page of `context` whose errors (uncaught, or logged as errors) land in `problems`, with its DevTools
// session and the game's driver over it.
async function openGame(context, problems, viewport = VIEWPORT) {
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  const cdp = await context.newCDPSession(page);
  return { page, cdp, game: driver(cdp, problems, viewport) };
}

function driver(cdp, problems, viewport) {
  const evaluate = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  };
  const evaluateAsync = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  };
  const status = async () =>
    JSON.parse(await evaluate("(() => { try { return Module.ccall('dunmoor_status', 'string'); } catch (e) { return '{}'; } })()"));
  const waitFor = async (what, predicate, ms = 30_000) => {
    for (const start = Date.now(); Date.now() - start < ms; await sleep(25)) {
      const s = await status();
      if (predicate(s)) return s;
    }
    throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(await status())}; ${problems.join(' | ')}`);
  };
  const canvasBox = async () => JSON.parse(await evaluate(
    "JSON.stringify(document.getElementById('canvas').getBoundingClientRect())"));
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // A tap on the centre of the button the state lists under `name`.
  const tapButton = async (name) => {
    const st = await waitFor(`the ${name} button`, (x) => Boolean(x.game) && x.game.buttons.some((b) => b.name === name), 15_000);
    const button = st.game.buttons.find((b) => b.name === name);
    const [fbWidth, fbHeight] = st.framebuffer;
    const area = await canvasBox();
    const x = area.left + ((button.x + button.w / 2) * area.width) / fbWidth;
    const y = area.top + ((fbHeight - (button.y + button.h / 2)) * area.height) / fbHeight;
    const began = st.pointer.touchesBegan;
    await touch('touchStart', [{ x, y, id: 1 }]);
    await waitFor(`the tap on ${name}`, (z) => z.pointer.touchesBegan > began, 5_000);
    await touch('touchEnd', []);
  };
  const swipeBy = { left: [-130, 0], right: [130, 0], up: [0, -130], down: [0, 130] };
  const swipe = async (direction) => {
    const [x0, y0] = [viewport.width / 2, viewport.height / 2];
    const [dx, dy] = swipeBy[direction];
    await touch('touchStart', [{ x: x0, y: y0, id: 3 }]);
    for (let i = 1; i <= 5; i++) await touch('touchMove', [{ x: x0 + (dx * i) / 5, y: y0 + (dy * i) / 5, id: 3 }]);
    await touch('touchEnd', []);
  };
  return { evaluate, evaluateAsync, status, waitFor, canvasBox, touch, tapButton, swipe };
}

const inPhase = (phase) => (st) => Boolean(st.game) && st.game.phase === phase && st.game.board !== null;

// Level 1 played by its fewest swipes (`./dev tool levels solve content/levels/0001-first-swipe.json`: left
// left) from the menu: the state once the next level waits behind the menu with the reward paid.
async function solveLevelOne({ waitFor, swipe }) {
  const start = await waitFor('level 1 waiting for a touch', inPhase('menu'));
  if (start.game.levelIndex !== 0) throw new Error(`level ${start.game.levelIndex + 1} where level 1 was expected`);
  await swipe('left');
  await waitFor('the board taking swipes after the first', inPhase('play'), 15_000);
  await swipe('left');
  return waitFor('level 1 solved', (st) => inPhase('menu')(st) && st.game.levelIndex === 1 && st.game.coins > start.game.coins, 30_000);
}

// Records each text the page's notice line is given, and whether it showed on the screen then (a
// MutationObserver from before any page script).
function countNotices() {
  window.dunmoorNotices = [];
  new MutationObserver((records) => {
    for (const r of records) {
      if (r.target.id !== 'notice' || r.addedNodes.length === 0) continue;
      const style = getComputedStyle(r.target);
      const box = r.target.getBoundingClientRect();
      window.dunmoorNotices.push({ text: r.target.textContent, shown: style.display !== 'none' && style.visibility === 'visible' &&
        Number(style.opacity) > 0 && box.width > 0 && box.height > 0 && box.bottom > 0 && box.top < innerHeight });
    }
  }).observe(document, { subtree: true, childList: true });
}

async function run() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) throw new Error(`no web build in ${SITE}`);
  fs.mkdirSync(OUT, { recursive: true });
  // A copy of the site: the update check below turns it into the next build.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'dunmoor-site-'));
  fs.cpSync(SITE, site, { recursive: true });
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    await checkHosting(site, url);
    await checkServerSurvivesBadPaths(site);
    const context = await browser.newContext({
      viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true,
    });
    // Before any page script: the policy's violations, and whether the page kept a moving touch for itself
    // (a window listener runs after the page's own on the document).
    await context.addInitScript(() => {
      window.dunmoorViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => window.dunmoorViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
      window.addEventListener('touchmove', (e) => { window.dunmoorTouchMoveKept = e.defaultPrevented; });
    });
    await context.addInitScript(countNotices);
    const problems = [];
    const { page, cdp, game } = await openGame(context, problems);
    const { evaluate, evaluateAsync, status, waitFor, canvasBox, touch, tapButton, swipe } = game;
    // Engine coordinates of a CSS point on the canvas: backbuffer pixels, origin at the lower left.
    const toEngine = (box, fb, x, y) => [(x - box.left) * fb[0] / box.width, fb[1] - (y - box.top) * fb[1] / box.height];

    // The first visit's download as transferred (compressed), from the page's network events.
    const transferred = new Map();
    await cdp.send('Network.enable');
    const encodings = new Map();
    cdp.on('Network.responseReceived', (e) => encodings.set(e.requestId, [e.response.url, e.response.headers['content-encoding'] ||
      e.response.headers['Content-Encoding'] || 'none']));
    cdp.on('Network.loadingFinished', (e) => transferred.set(e.requestId, e.encodedDataLength));

    const t0 = Date.now();
    await page.goto(url);
    await waitFor('the first drawn frame', (st) => st.framesDrawn >= 1);
    const firstFrameMs = Date.now() - t0;
    let s = await waitFor('the first frames', (st) => st.framesDrawn >= 3);
    check('boots and draws frames', true, `${s.framesDrawn} frames ${Date.now() - t0} ms after navigation`);
    check('WebGL 2 context', /WebGL 2/.test(s.gl), s.gl);
    check('no frame failed', s.failure === null, String(s.failure));
    const byEncoding = [...encodings].map(([id, [u, enc]]) => `${path.basename(new URL(u).pathname) || 'index.html'} ${enc} ${transferred.get(id) ?? '?'} B`);
    const wasmEncoding = [...encodings.values()].find(([u]) => u.endsWith('.wasm'))?.[1];
    check('the browser gets the wasm pre-compressed', wasmEncoding === 'br' || wasmEncoding === 'gzip', String(wasmEncoding));
    const firstVisit = [...transferred.values()].reduce((a, b) => a + b, 0);
    console.log(`measure: first visit ${(firstVisit / 1024).toFixed(1)} KiB transferred (${byEncoding.join('; ')}); ` +
                `first frame drawn ${firstFrameMs} ms after navigation`);
    const page0 = JSON.parse(await evaluate(`JSON.stringify({
      message: getComputedStyle(document.getElementById('message')).display,
      canvasTouch: getComputedStyle(document.getElementById('canvas')).touchAction,
      bodyTouch: getComputedStyle(document.body).touchAction,
      overscroll: getComputedStyle(document.documentElement).overscrollBehaviorY,
      select: getComputedStyle(document.body).userSelect,
      viewport: document.querySelector('meta[name=viewport]').content,
      csp: document.querySelector('meta[http-equiv=Content-Security-Policy]')?.content || '',
      violations: window.dunmoorViolations,
    })`));
    check('the loading indicator has gone once the game runs', page0.message === 'none', page0.message);
    check('no touch scrolls, zooms or refreshes the page, and nothing selects',
          page0.canvasTouch === 'none' && page0.bodyTouch === 'none' && page0.overscroll === 'none' && page0.select === 'none' &&
            /user-scalable=no/.test(page0.viewport), JSON.stringify(page0));
    check("the page's Content-Security-Policy allows only its own files and no inline script",
          /default-src 'self'/.test(page0.csp) && /script-src 'self' 'wasm-unsafe-eval'/.test(page0.csp) && !/unsafe-inline/.test(page0.csp),
          page0.csp);
    check('no Content-Security-Policy violation while loading', page0.violations.length === 0, page0.violations.join(' | '));

    // The board's opening (its fade-in, the scenery popping up, the cart's ride in) takes seconds,
    // so frames keep coming; a slow machine only takes longer to draw them. Once it is all still,
    // the page stops drawing until a touch.
    const before = s.engineFrames;
    const deadline = Date.now() + 10000;
    do {
      await sleep(100);
      s = await status();
    } while (s.engineFrames < before + 3 && Date.now() < deadline);
    check('the engine frame counter advances', s.engineFrames >= before + 3, `${before} -> ${s.engineFrames}`);
    check('game time advances with real time (clamped steps)', s.gameTime > 0 && s.gameTime < (Date.now() - t0) / 1000 + 0.2,
          `game time ${s.gameTime.toFixed(2)} s`);

    const box = await canvasBox();
    const expected = [Math.round(box.width * PIXEL_RATIO), Math.round(box.height * PIXEL_RATIO)];
    check('backbuffer = canvas CSS size x device pixel ratio', s.framebuffer[0] === expected[0] && s.framebuffer[1] === expected[1],
          `framebuffer ${s.framebuffer.join('x')}, CSS ${box.width}x${box.height}`);
    check('save folder mounted on IndexedDB before main', s.saveFolder === 'indexeddb', s.saveFolder);

    await evaluate("Module.ccall('dunmoor_probe', null)");
    s = await waitFor('the pixel probe', (st) => st.probedPixels >= 0, 5_000);
    const total = s.framebuffer[0] * s.framebuffer[1];
    // The ground and the board cover the whole view: hardly a pixel keeps the game camera's clear colour.
    check('canvas drawn: the scene covers the camera\'s clear colour', s.probedPixels > total * 0.9,
          `${s.probedPixels} of ${total} pixels differ from the clear colour`);

    // A swipe as a finger makes it (trusted touch events through CDP).
    const path0 = [[120, 420], [170, 425], [220, 430], [270, 435], [300, 440]];
    await touch('touchStart', [{ x: path0[0][0], y: path0[0][1], id: 1 }]);
    for (const [x, y] of path0.slice(1)) await touch('touchMove', [{ x, y, id: 1 }]);
    s = await waitFor('the touch in a snapshot', (st) => st.pointer.touches.length === 1 && st.pointer.touchesBegan === 1, 5_000);
    const [ex, ey] = toEngine(box, s.framebuffer, ...path0.at(-1));
    const seen = s.pointer.touches[0];
    check('touch reaches the engine in backbuffer px, origin lower left', near(seen.x, ex, 3) && near(seen.y, ey, 3),
          `engine (${seen.x.toFixed(1)}, ${seen.y.toFixed(1)}), expected (${ex.toFixed(1)}, ${ey.toFixed(1)})`);
    await touch('touchEnd', []);
    s = await waitFor('the touch end', (st) => st.pointer.touchesEnded === 1 && st.pointer.touches.length === 0, 5_000);
    check("a touch is not also a mouse press (GLFW's emulated button ignored)", s.pointer.presses === 0 && s.pointer.releases === 0,
          `presses ${s.pointer.presses}, releases ${s.pointer.releases}`);

    // The game's state (scene/game_state.h) as the status carries it.
    // Through the page's own dunmoorState(), read without a user gesture as every state read here is.
    const dunmoorState = () => evaluate('window.dunmoorState()');
    const adType = (game) => (game && game.ad ? game.ad.type : 'none');
    // Waits for the app-open test ad and taps its close button as a finger would: the state when it
    // showed and once it has gone.
    const closeAppOpenAd = async () => {
      await waitFor('the app-open test ad', (x) => adType(x.game) === 'appOpen');
      const shown = await dunmoorState();
      await tapButton('adCloseButton');
      await waitFor('the app-open ad gone', (z) => adType(z.game) !== 'appOpen', 10_000);
      return { shown, closed: await dunmoorState() };
    };

    // A mouse click (desktop browsers) goes through GLFW's callbacks.
    await page.mouse.move(200, 300);
    await page.mouse.down();
    s = await waitFor('the mouse press', (st) => st.pointer.presses === 1 && st.pointer.held, 5_000);
    const [mx, my] = toEngine(box, s.framebuffer, 200, 300);
    check('mouse press reaches the engine at the cursor', near(s.pointer.mouse[0], mx, 3) && near(s.pointer.mouse[1], my, 3),
          `engine (${s.pointer.mouse.map((v) => v.toFixed(1)).join(', ')}), expected (${mx.toFixed(1)}, ${my.toFixed(1)})`);
    await page.mouse.up();
    s = await waitFor('the mouse release', (st) => st.pointer.releases === 1 && !st.pointer.held, 5_000);
    check('mouse release', true);

    await closeAppOpenAd();
    await sleep(300);  // the label shows the last pointer position
    const shot = await cdp.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(OUT, 'web.png');
    fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
    console.log(`screenshot: ${path.relative(process.cwd(), file) || file}`);

    // A swipe from the very edge of the screen, where browsers start their back/forward gestures: the game
    // gets it, the page keeps the moves and does not scroll.
    const beganBefore = (await status()).pointer.touchesBegan;
    const edgeY = box.top + box.height * 0.6;
    await touch('touchStart', [{ x: 1, y: edgeY, id: 2 }]);
    for (const x of [20, 45, 70, 95]) await touch('touchMove', [{ x, y: edgeY, id: 2 }]);
    await waitFor('the edge swipe in a snapshot', (st) => st.pointer.touchesBegan > beganBefore, 5_000);
    const edge = JSON.parse(await evaluate('JSON.stringify([window.dunmoorTouchMoveKept, window.scrollX, window.scrollY])'));
    await touch('touchEnd', []);
    check('a swipe from the screen edge reaches the game and the page keeps it', edge[0] === true && edge[1] === 0 && edge[2] === 0,
          `touchmove prevented ${edge[0]}, scroll ${edge[1]},${edge[2]}`);

    s = await status();
    check('still running, no frame failed', s.failure === null && s.engineFrames > before, `frame ${s.engineFrames}`);
    check('no page or console errors', problems.length === 0, problems.join(' | '));

    // The save. A first visit finds none; a reload unloads the page, which writes the save as it goes
    // (pagehide): the copy to IndexedDB started then may not complete before the page is gone, the local
    // copy kept at the write does.
    check('a first visit finds no save', s.save.loaded === 'missing', s.save.loaded);
    await page.reload();
    s = await waitFor('the first frames after the reload', (st) => st.framesDrawn >= 3);
    check('a reload finds the save the unloading page wrote', s.save.loaded === 'loaded' && s.save.loadedGameTime > 0,
          `${s.save.loaded} from ${s.save.loadedFrom}, game time ${s.save.loadedGameTime} s`);
    check('no page or console errors around the reload', problems.length === 0, problems.join(' | '));

    // Installable: the browser reads the manifest without errors and finds nothing missing to install it.
    const manifest = await cdp.send('Page.getAppManifest');
    const app = JSON.parse(manifest.data || '{}');
    check('the web app manifest: Dunmoor, standalone, portrait, with icons', manifest.errors.length === 0 && app.name === 'Dunmoor' &&
          app.display === 'standalone' && app.orientation === 'portrait' && app.icons?.length > 0,
          `${manifest.url}; errors ${JSON.stringify(manifest.errors)}`);
    const icon = await get(new URL(app.icons.find((i) => i.sizes === '512x512').src, url).href);
    check('its 512 px icon is a 512 x 512 PNG', icon.body.subarray(1, 4).toString() === 'PNG' && icon.body.readUInt32BE(16) === 512 &&
          icon.body.readUInt32BE(20) === 512, `${icon.status}, ${icon.body.length} bytes`);
    // The service worker has cached every file of the site (not the compressed copies, which the host
    // chooses between) and answers for the page.
    const cacheState = () => evaluateAsync(`Promise.race([new Promise((resolve, reject) => setTimeout(() => reject(new Error(
      'no service worker became active')), 10000)), navigator.serviceWorker.ready]).then(async () => {
      const keys = await caches.keys();
      const urls = keys.length ? (await (await caches.open(keys[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)) : [];
      return { keys, urls, controlled: navigator.serviceWorker.controller !== null };
    })`);
    const cachedName = /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
    let cache = await cacheState();
    const siteFiles = fs.readdirSync(site).filter((n) => !/\.(br|gz)$/.test(n) && n !== 'sw.js');
    check("the service worker controls the page and has cached every file in this build's cache",
          cache.controlled && cache.keys.length === 1 && cache.keys[0] === cachedName && siteFiles.every((n) => cache.urls.includes(n)),
          `controlled ${cache.controlled}, caches ${cache.keys}, missing ${siteFiles.filter((n) => !cache.urls.includes(n)).join(', ') || 'none'}`);

    // Offline: a reload still plays, from the service worker's cache.
    await context.setOffline(true);
    await page.reload();
    s = await waitFor('the first frames offline', (st) => st.framesDrawn >= 3);
    check('offline, a reload still plays and finds the save', s.failure === null && s.save.loaded === 'loaded', `${s.framesDrawn} frames`);
    await context.setOffline(false);

    // The next build: a new cache name and a new index.html. The reload that finds the new worker still
    // shows this build; once the new worker has taken over, the old cache is gone and the next load shows
    // the new build.
    const nextName = `${cachedName}-next`;
    const rewrite = (name, change) => {
      const file = path.join(site, name);
      fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
      fs.writeFileSync(`${file}.gz`, zlib.gzipSync(fs.readFileSync(file)));
      fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(fs.readFileSync(file)));
    };
    rewrite('index.html', (html) => html.replace('<title>', '<meta name="dunmoor-build" content="next">\n<title>'));
    rewrite('sw.js', (js) => js.replace(cachedName, nextName));
    await page.reload();
    await waitFor('the first frames after the new build', (st) => st.framesDrawn >= 3);
    // The swap ends when the new worker is activated: a worker's state turns "activated" only once its
    // activate handler (which drops the other caches and claims the page) has settled. The update check the
    // reload starts is asked for again here (the same check, joined while it runs), so that its worker is
    // the registration's newest.
    const swap = await evaluateAsync(`(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      let updateError = null;
      await registration.update().catch((e) => { updateError = String(e); });
      const worker = registration.installing || registration.waiting || registration.active;
      const ended = () => worker.state === 'activated' || worker.state === 'redundant';
      if (!ended()) {
        await Promise.race([new Promise((resolve) => worker.addEventListener('statechange', () => { if (ended()) resolve(); })),
                            new Promise((resolve) => setTimeout(resolve, 60000))]);  // reported as the state it is in
      }
      return { state: worker.state, updateError, keys: await caches.keys() };
    })()`);
    check("a new build's service worker drops the old cache", swap.keys.length === 1 && swap.keys[0] === nextName,
          `new worker ${swap.state}${swap.updateError ? ` (update: ${swap.updateError})` : ''}, caches ${swap.keys}`);
    await page.reload();
    await waitFor('the first frames of the new build', (st) => st.framesDrawn >= 3);
    const build = await evaluate("document.querySelector('meta[name=dunmoor-build]')?.content || 'previous'");
    check('the next load is the new build', build === 'next', build);
    check('no page or console errors offline and across the update', problems.length === 0, problems.join(' | '));

    // Game code that throws inside a frame: caught at the top of the frame (wasm exceptions), logged once,
    // and the error screen replaces the scene while the page keeps running.
    problems.length = 0;
    await evaluate("Module.ccall('dunmoor_fail_at_frame', null, ['number'], [0])");
    s = await waitFor('the error screen', (st) => st.failure !== null, 5_000);
    check('an error thrown in a frame is caught and shown', /deliberate failure/.test(s.failure), s.failure);
    const drawn = s.framesDrawn;
    await evaluate("Module.ccall('dunmoor_probe', null)");
    s = await waitFor('frames after the failure', (st) => st.framesDrawn > drawn + 2 && st.probedPixels >= 0, 5_000);
    check('the page keeps drawing: error text over the error background', s.probedPixels > 1_000,
          `${s.framesDrawn - drawn} more frames, ${s.probedPixels} text pixels`);
    const errorShot = await cdp.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(OUT, 'web-error.png'), Buffer.from(errorShot.data, 'base64'));
    check('only the failure itself was logged', problems.length === 1 && /frame \d+ failed: deliberate failure/.test(problems[0]),
          problems.join(' | '));

    // Test ads asked for in developer mode: the app-open ad covers the start, and its close button ends it.
    problems.length = 0;
    await page.goto(`${url}?dev=1&ads=always`);
    const { shown, closed } = await closeAppOpenAd();
    check('?dev=1&ads=always: the app-open test ad is in dunmoorState() with only its close button to tap',
          shown.buttons.length === 1 && shown.buttons[0].name === 'adCloseButton', JSON.stringify(shown.buttons));
    check('its close button closes it', adType(closed) !== 'appOpen' && closed.buttons.some((b) => b.name === 'tapToPlay'),
          `ad ${adType(closed)}, buttons ${closed.buttons.map((b) => b.name).join(', ')}`);
    check('no page or console errors with the test ads', problems.length === 0, problems.join(' | '));

    // The policy is enforced, not only stated: a script put into the page is refused.
    const refused = await evaluate(`(() => {
      const before = window.dunmoorViolations.length;
      const script = document.createElement('script');
      script.textContent = 'window.dunmoorInlineRan = true;';
      document.body.append(script);
      return JSON.stringify({ ran: window.dunmoorInlineRan === true, violations: window.dunmoorViolations.length - before });
    })()`);
    const inline = JSON.parse(refused);
    check('an inline script is refused by the Content-Security-Policy', !inline.ran, refused);

    // A level played by touch (developer mode, no test ads to get in the way): the board drawn in the
    // skin's colours, each swipe moving the tile the level's data says, level 1 solved in its fewest swipes
    // (`./dev tool levels solve content/levels/0001-first-swipe.json`: left left), the reward paid, the
    // next level's number shown, and both kept by a reload. The save of the earlier visits is at level 1
    // with no coins.
    problems.length = 0;
    await page.goto(`${url}?ads=never&dev=1`);
    s = await waitFor('the first board waiting for a touch', inPhase('menu'));
    const start = s.game;
    check('?ads=never&dev=1 opens on level 1, no ad, no coins yet', start.levelIndex === 0 && start.ad === null && start.coins === 0,
          `levelIndex ${start.levelIndex}, ad ${adType(start)}, coins ${start.coins}`);

    // While the board waits, CPU is what the page spends (Chromium's own task time) for nothing moving.
    await cdp.send('Performance.enable');
    const taskSeconds = async () =>
      (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const cpuOver = async (ms) => {
      const [wall, task] = [Date.now(), await taskSeconds()];
      await sleep(ms);
      return (100 * (await taskSeconds() - task)) / ((Date.now() - wall) / 1000);
    };
    const cpuIdle = await cpuOver(5000);

    const shotPixels = decodePng(Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    fs.writeFileSync(path.join(OUT, 'web-level.png'), shotPixels.file);
    // The centre of the screen is the board: the Meadow skin's path tiles (#f3e6c4, lit) and the hole, a
    // dark gap. Neither colour is anywhere in a blank, an error or a loading screen.
    const centre = regionColours(shotPixels, 0.15, 0.35, 0.85, 0.65);
    const pathShare = centre.share(([r, g, b]) => near(r, 0xf3, 40) && near(g, 0xe6, 40) && near(b, 0xc4, 40));
    const holeShare = centre.share(([r, g, b]) => r + g + b < 3 * 45);
    check("the board is drawn: the centre shows the skin's path tiles and the dark hole", pathShare > 0.15 && holeShare > 0.03,
          `${(100 * pathShare).toFixed(1)}% path colour, ${(100 * holeShare).toFixed(1)}% dark`);

    // The hole takes the tile beside it on the side the finger moves away from.
    const beside = { left: [1, 0], right: [-1, 0], up: [0, -1], down: [0, 1] };
    const slid = (board, direction) => {
      const [dx, dz] = beside[direction];
      const items = board.items.map((column) => column.slice());
      const { x, z } = board.hole;
      [items[x][z], items[x + dx][z + dz]] = [items[x + dx][z + dz], items[x][z]];
      return { ...board, items, hole: { x: x + dx, z: z + dz } };
    };
    const level = JSON.parse(fs.readFileSync(new URL('../../content/levels/0001-first-swipe.json', import.meta.url), 'utf8'));
    check('the board in play is the level\'s shuffled board', JSON.stringify(start.board.items) ===
          JSON.stringify(level.itemsShuffled.map((c) => c.ints)), JSON.stringify(start.board.items));
    // A swipe into the board's edge (level 1's hole stands on its left edge, nothing to its left): the
    // press leaves the menu, the swipe moves nothing, and the board answers it with a bump.
    await swipe('right');
    s = await waitFor('the swipe into the edge answered', (st) => inPhase('play')(st) && st.game.board.refusals === 1, 15_000);
    const refusal = s.game.board.lastRefusal;
    check('a swipe into the board\'s edge moves nothing and bumps the edge beside the hole',
          JSON.stringify(s.game.board.items) === JSON.stringify(start.board.items) &&
          JSON.stringify(s.game.board.hole) === JSON.stringify(start.board.hole) && refusal.edge === true &&
          refusal.direction.x === 1 && refusal.direction.z === 0, JSON.stringify(s.game.board));
    const solution = ['left', 'left'];
    let expectedBoard = s.game.board;
    await swipe(solution[0]);
    expectedBoard = slid(expectedBoard, solution[0]);
    s = await waitFor('the board taking swipes after the first', inPhase('play'), 15_000);
    check('a touch swipe on the canvas moves the tile into the hole', JSON.stringify(s.game.board) === JSON.stringify(expectedBoard),
          `board ${JSON.stringify(s.game.board)}, expected ${JSON.stringify(expectedBoard)}`);
    for (const direction of solution.slice(1)) {
      await swipe(direction);
      expectedBoard = slid(expectedBoard, direction);
    }
    const cpuCompleting = await cpuOver(5000);
    s = await waitFor('the next level behind the menu with the reward paid',
                      (st) => inPhase('menu')(st) && st.game.levelIndex === 1 && st.game.coins > start.coins, 30_000);
    check('level 1 solved by its fewest swipes, the board as the level file has it solved', level.items.every(
      (column, x) => JSON.stringify(column.ints) === JSON.stringify(expectedBoard.items[x])), JSON.stringify(expectedBoard.items));
    check('the next level\'s number shows', s.game.levelIndex === 1 && s.game.levelNumber === 2,
          `levelIndex ${s.game.levelIndex}, levelNumber ${s.game.levelNumber}`);
    check('coins increase by the reward (10)', s.game.coins === start.coins + 10, `${start.coins} -> ${s.game.coins}`);
    console.log(`measure: CPU (Chromium task time) ${cpuIdle.toFixed(1)}% of a core over 5 s with the board waiting, ` +
                `${cpuCompleting.toFixed(1)}% over the 5 s of the level's completion`);
    const level2 = await cdp.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(OUT, 'web-level2.png'), Buffer.from(level2.data, 'base64'));

    // Progress is on durable storage at the change: a reload right after the completion (nothing hidden
    // first, no wait), a level skipped by a rewarded video and a reload, navigating away and back.
    await page.reload();
    s = await waitFor('the board after the reload', inPhase('menu'));
    check('a reload right after the completion keeps the level and the coins', s.save.loaded === 'loaded' &&
          s.game.levelIndex === 1 && s.game.coins === start.coins + 10,
          `${s.save.loaded} from ${s.save.loadedFrom}, levelIndex ${s.game.levelIndex}, coins ${s.game.coins}`);
    check('no page or console errors while playing', problems.length === 0, problems.join(' | '));

    await page.goto(`${url}?dev=1&ads=always`);
    await closeAppOpenAd();
    await tapButton('tapToPlay');
    await tapButton('skipButton');
    await waitFor('the rewarded video', (st) => adType(st.game) === 'rewarded');
    // The countdown runs on the game's clock, whose frames are capped at 0.1 s: on a loaded machine, where
    // software GL draws a few frames a second, its five seconds take several times as long.
    await waitFor('the end of its countdown', (st) => adType(st.game) === 'rewarded' && st.game.ad.secondsLeft === 0, 60_000);
    await tapButton('adCloseButton');
    s = await waitFor('level 2 skipped', (st) => Boolean(st.game) && st.game.levelIndex === 2 && adType(st.game) !== 'rewarded', 15_000);
    const skipped = { levelIndex: s.game.levelIndex, coins: s.game.coins };
    await page.reload();
    s = await waitFor('the game after the reload', (st) => Boolean(st.game) && st.game.board !== null);
    check('a level skipped by a rewarded video is kept by a reload right after it',
          s.game.levelIndex === skipped.levelIndex && s.game.coins === skipped.coins,
          `levelIndex ${s.game.levelIndex}, coins ${s.game.coins}; skipped ${JSON.stringify(skipped)}`);
    await page.goto('about:blank');
    await page.goto(`${url}?ads=never&dev=1`);
    s = await waitFor('the board after coming back', inPhase('menu'));
    check('navigating away and back keeps it', s.game.levelIndex === skipped.levelIndex && s.game.coins === skipped.coins,
          `levelIndex ${s.game.levelIndex}, coins ${s.game.coins}`);
    const notices = await evaluate('window.dunmoorNotices');
    check('where IndexedDB works, no notice about keeping progress', notices.length === 0, JSON.stringify(notices));
    check('no page or console errors skipping a level and navigating', problems.length === 0, problems.join(' | '));
    await context.close();

    await checkKeyboard(browser, url);
    await checkStore(browser, url, check, { openGame, viewport: VIEWPORT, pixelRatio: PIXEL_RATIO });
    await checkHint(browser, url, check, { openGame, inPhase, viewport: VIEWPORT, pixelRatio: PIXEL_RATIO });
    await checkStorageFailures(browser, url);
    await checkScreenFilledAtOneToOne(browser, url);
    await checkLandscape(browser, url, check);
    await checkBrowserKilled(url);
    await checkResume(browser, url, check, { openGame, inPhase, startChromium, phonePage, VIEWPORT, PIXEL_RATIO });
    await checkLevelMap(browser, url, check, { openGame, VIEWPORT, PIXEL_RATIO, inPhase });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// The game played from a keyboard, by real key presses: Escape closes the app-open test ad and the
// store, Enter taps play, two Left arrows solve level 1 (`left left`, as by touch). The page prevents
// the browser's default only for the keys the game takes: an arrow and z (undo) do not reach the browser,
// Page Down keeps its own.
async function checkKeyboard(browser, url) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
  // A window listener runs after the page's own on the document: it sees what the game did with the key.
  await context.addInitScript(() => {
    window.dunmoorKeys = {};
    window.addEventListener('keydown', (e) => { window.dunmoorKeys[e.key] = e.defaultPrevented; });
  });
  const problems = [];
  const { page, game } = await openGame(context, problems);
  const { evaluate, waitFor, tapButton } = game;
  const adType = (st) => (st.game && st.game.ad ? st.game.ad.type : 'none');
  await page.goto(`${url}?dev=1&ads=always`);
  await waitFor('the app-open test ad', (st) => adType(st) === 'appOpen');
  await page.keyboard.press('Escape');
  let s = await waitFor('the app-open ad closed by Escape', (st) => adType(st) !== 'appOpen' && inPhase('menu')(st), 10_000);
  check('Escape closes the app-open test ad', adType(s) !== 'appOpen', adType(s));
  const start = s.game;

  await tapButton('storeButton');
  await waitFor('the store open', (st) => Boolean(st.game) && st.game.store.open, 10_000);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Escape');
  s = await waitFor('the store closed by Escape', (st) => Boolean(st.game) && !st.game.store.open &&
                    st.game.buttons.some((b) => b.name === 'tapToPlay'), 10_000);
  check('Escape closes the store, and an arrow over the store moves nothing',
        JSON.stringify(s.game.board) === JSON.stringify(start.board) && s.game.phase === 'menu',
        `phase ${s.game.phase}, board ${JSON.stringify(s.game.board)}`);

  await page.keyboard.press('Enter');
  s = await waitFor('play after Enter', inPhase('play'), 10_000);
  check('Enter taps play: the menu gives way to the board', !s.game.buttons.some((b) => b.name === 'tapToPlay'), JSON.stringify(s.game.pages));
  await page.keyboard.press('ArrowLeft');
  s = await waitFor('the first key swipe played out', (st) => inPhase('play')(st) && st.game.board.hole.x === start.board.hole.x + 1, 15_000);
  check('the Left arrow slides the tile right of the hole into it', s.game.board.hole.x === start.board.hole.x + 1,
        `hole ${JSON.stringify(start.board.hole)} -> ${JSON.stringify(s.game.board.hole)}`);
  await page.keyboard.press('ArrowLeft');
  s = await waitFor('level 1 solved by the keyboard', (st) => inPhase('menu')(st) && st.game.levelIndex === 1, 30_000);
  check('two Left arrows solve level 1', s.game.levelIndex === 1, `levelIndex ${s.game.levelIndex}`);

  await page.keyboard.press('PageDown');
  await page.keyboard.press('z');
  const kept = await evaluate('JSON.stringify(window.dunmoorKeys)');
  const keys = JSON.parse(kept);
  check("the page takes the game's keys from the browser and leaves it the others",
        keys.ArrowLeft === true && keys.Enter === true && keys.Escape === true && keys.PageDown === false && keys.z === true, kept);
  check('no page or console errors playing by the keyboard', problems.length === 0, problems.join(' | '));
  await context.close();
}

// Browser modes where IndexedDB does not work (some private modes): it is missing, refuses to open, or
// refuses writes. The game still starts, says once that progress cannot be kept in this mode, and keeps it
// in its local copy, which a reload finds.
const STORAGE_FAILURES = [
  ['no IndexedDB at all', () => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
  }],
  ['IndexedDB refusing to open', () => {
    IDBFactory.prototype.open = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
  }],
  ['IndexedDB refusing writes', () => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  }],
];

async function checkStorageFailures(browser, url) {
  for (const [mode, breakIndexedDb] of STORAGE_FAILURES) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    await context.addInitScript(breakIndexedDb);
    await context.addInitScript(countNotices);
    const problems = [];
    const { page, game } = await openGame(context, problems);
    try {
      await page.goto(`${url}?ads=never&dev=1`);
      const solved = await solveLevelOne(game);  // its writes fail too, and are told no more
      const told = await game.evaluate('window.dunmoorNotices');
      check(`${mode}: the game starts and says once, on the screen, that progress cannot be kept`,
            told.length === 1 && /progress cannot be kept/i.test(told[0].text) && told[0].shown && solved.saveFolder === 'local',
            `${JSON.stringify(told)}, save folder ${solved.saveFolder}`);
      await page.reload();
      const s = await game.waitFor('the board after the reload', inPhase('menu'));
      check(`${mode}: a reload finds the progress in the local copy`, s.save.loadedFrom === 'local' &&
            s.game.levelIndex === 1 && s.game.coins === solved.game.coins,
            `from ${s.save.loadedFrom}, levelIndex ${s.game.levelIndex}, coins ${s.game.coins} (${solved.game.coins} before)`);
      check(`${mode}: no page or console errors`, problems.length === 0, problems.join(' | '));
    } catch (err) {
      check(`${mode}: the game plays and keeps progress`, false, err.message);
    }
    await context.close();
  }
}

// A phone whose screen the page fills at a device pixel ratio of 1, so that the backbuffer is the size of the
// screen: the page never asks to go fullscreen (a request without a user gesture is refused, one with it
// granted), so nothing is thrown and a tap leaves the page as it is.
async function checkScreenFilledAtOneToOne(browser, url) {
  const context = await browser.newContext({ viewport: VIEWPORT, screen: VIEWPORT, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await context.addInitScript(() => {
    window.dunmoorFullscreenRequests = 0;
    for (const name of ['requestFullscreen', 'webkitRequestFullscreen', 'webkitRequestFullScreen']) {
      const request = Element.prototype[name];
      if (!request) continue;
      Element.prototype[name] = function (...args) {
        window.dunmoorFullscreenRequests++;
        return request.apply(this, args);
      };
    }
  });
  const problems = [];
  const { page, game } = await openGame(context, problems);
  try {
    await page.goto(`${url}?ads=never&dev=1`);
    let s = await game.waitFor('the first board', inPhase('menu'));
    const screen = JSON.parse(await game.evaluate('JSON.stringify([screen.width, screen.height])'));
    check('at 1x on a screen the page fills, the backbuffer is the screen\'s size',
          s.framebuffer[0] === screen[0] && s.framebuffer[1] === screen[1], `framebuffer ${s.framebuffer.join('x')}, screen ${screen.join('x')}`);
    await game.tapButton('tapToPlay');
    s = await game.waitFor('the board in play after the tap', inPhase('play'), 15_000);
    await sleep(500);  // a fullscreen the tap had allowed would have come by now
    const after = JSON.parse(await game.evaluate(
      'JSON.stringify({ requests: window.dunmoorFullscreenRequests, fullscreen: document.fullscreenElement !== null })'));
    check('at 1x on a screen the page fills, no fullscreen request, and not fullscreen after a tap',
          after.requests === 0 && !after.fullscreen, JSON.stringify(after));
    check('at 1x on a screen the page fills, no uncaught error', problems.length === 0, problems.join(' | '));
  } catch (err) {
    check('at 1x on a screen the page fills, the game plays', false, err.message);
  }
  await context.close();
}

// Chromium started by hand on a profile folder (a DevTools connection, not a Playwright launch), so that the
// test holds its process: in a process group of its own, which kill() ends with SIGKILL at once, the browser
// and all its helper processes, as a crash or the system killing it would.
async function startChromium(profile) {
  const child = spawn(chromiumPath(), [
    '--headless', '--no-first-run', '--no-default-browser-check', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', ...(sandboxUsable ? [] : ['--no-sandbox']), 'about:blank',
  ], { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) resolve(found[1]);
    });
    exited.then(() => reject(new Error(`chromium ended before listening: ${text.slice(-500)}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const kill = async () => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      // already gone
    }
    await exited;
  };
  return { browser, kill };
}

// A phone page in the profile's own (persistent) context of a browser started by startChromium.
async function phonePage(browser, problems) {
  const page = await browser.contexts()[0].newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.setViewportSize(VIEWPORT);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return { page, game: driver(cdp, problems, VIEWPORT) };
}

// The browser killed (SIGKILL: no unload, no event of any kind) a second after level 1 is solved, and started
// again on the same profile: the level and the coins are there.
async function checkBrowserKilled(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dunmoor-profile-'));
  const problems = [];
  let running = null;
  try {
    running = await startChromium(profile);
    let { page, game } = await phonePage(running.browser, problems);
    await page.goto(`${url}?ads=never&dev=1`);
    const solved = await solveLevelOne(game);
    await sleep(1000);  // the second within which a change must be on durable storage
    await running.kill();
    running = await startChromium(profile);
    ({ page, game } = await phonePage(running.browser, problems));
    await page.goto(`${url}?ads=never&dev=1`);
    const s = await game.waitFor('the board after the restart', inPhase('menu'));
    check('the browser killed (SIGKILL) a second after level 1 is solved and restarted on its profile keeps the level and the coins',
          s.save.loaded === 'loaded' && s.game.levelIndex === 1 && s.game.coins === solved.game.coins,
          `${s.save.loaded} from ${s.save.loadedFrom}, levelIndex ${s.game.levelIndex}, coins ${s.game.coins} (${solved.game.coins} before)`);
    check('no page errors around the kill', problems.length === 0, problems.join(' | '));
  } catch (err) {
    check('the browser killed and restarted on its profile', false, err.message);
  } finally {
    if (running) await running.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// `./dev web`'s server (serve.mjs run as a program): a request whose path names no file it could serve (a
// NUL byte, a broken percent-encoding, a way out of the folder) gets an answer, and the server goes on.
async function checkServerSurvivesBadPaths(site) {
  const server = spawn(process.execPath, [fileURLToPath(new URL('./serve.mjs', import.meta.url)), site],
                       { env: { ...process.env, PORT: '0' }, stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const base = await new Promise((resolve, reject) => {
      let text = '';
      server.stdout.on('data', (d) => {
        text += d;
        const found = /served at (http:\/\/\S+\/)/.exec(text);
        if (found) resolve(found[1]);
      });
      server.once('exit', (code) => reject(new Error(`serve.mjs ended (${code}): ${text}`)));
    });
    const answers = [];
    for (const bad of ['%00', '%', '..%2f..%2fetc/passwd']) {
      const answer = await get(base + bad).catch((e) => ({ status: e.code }));
      answers.push(`/${bad} ${answer.status}`);
    }
    const page = await get(base).catch((e) => ({ status: e.code }));
    check('the server answers /%00, /% and /..%2f..%2fetc/passwd with an error, then still serves the page',
          answers.every((a) => / (400|403|404)$/.test(a)) && page.status === 200 && server.exitCode === null,
          `${answers.join(', ')}; then / ${page.status}`);
  } finally {
    server.kill();
  }
}

const watchdog = setTimeout(() => {
  console.log(`FAIL browser tests took longer than ${TIMEOUT_MS / 1000} s`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, TIMEOUT_MS);
try {
  await run();
} catch (err) {
  check('browser tests ran to the end', false, err.message);
}
clearTimeout(watchdog);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
