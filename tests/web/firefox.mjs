// The web build in a second engine: Debian's Firefox ESR, driven by puppeteer-core over WebDriver BiDi.
// A phone player may be on any engine, and what Chromium forgives (a context attribute, an event's
// order, a console error only one engine logs) another may not. Headless Firefox has no WebGL 2 on this
// kind of machine, so Firefox runs with a window on a display: ./dev test starts it under Xvfb.
// Level 1 is played as a desktop player plays it: a mouse click on "Tap to play", then two mouse drags to
// the left (its fewest moves, `./dev tool levels solve content/levels/0001-first-swipe.json`: left left).
// The page draws with WebGL 2, the level is solved, its reward (10 coins) paid, a reload keeps both, and
// the page logs no error at any point.
//   sh tests/app/with_xvfb.sh node firefox.mjs SITE_DIR     (exit 1 when a check fails)
// The site is served as e2e.mjs serves it (serve.mjs), from a fresh profile: the save starts empty.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './serve.mjs';

const SITE = path.resolve(process.argv[2] || 'build/web/site');
const FIREFOX = process.env.DUNMOOR_FIREFOX || '/usr/bin/firefox-esr';
const VIEWPORT = { width: 412, height: 915 };
const TIMEOUT_MS = 85_000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ` — ${detail}` : ''}`);
}

// The page's state, read through the module's dunmoor_status export ({} until the module is up).
const status = async (page) =>
  JSON.parse(await page.evaluate("(() => { try { return Module.ccall('dunmoor_status', 'string'); } catch (e) { return '{}'; } })()"));

async function waitFor(page, problems, what, predicate, ms = 30_000) {
  for (const start = Date.now(); Date.now() - start < ms; await sleep(50)) {
    const s = await status(page);
    if (predicate(s)) return s;
  }
  throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(await status(page))}; ${problems.join(' | ')}`);
}

const inPhase = (phase) => (st) => Boolean(st.game) && st.game.phase === phase && st.game.board !== null;

// A point of the canvas in CSS pixels from a point of its backbuffer (engine pixels, origin lower left).
async function cssPoint(page, st, [fx, fy]) {
  const area = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const [fbWidth, fbHeight] = st.framebuffer;
  return { x: area.left + (fx * area.width) / fbWidth, y: area.top + ((fbHeight - fy) * area.height) / fbHeight };
}

// A left click on the centre of the button the state lists under `name`, held until the engine saw it.
async function clickButton(page, problems, name) {
  const st = await waitFor(page, problems, `the ${name} button`, (x) => Boolean(x.game) && x.game.buttons.some((b) => b.name === name), 15_000);
  const button = st.game.buttons.find((b) => b.name === name);
  const { x, y } = await cssPoint(page, st, [button.x + button.w / 2, button.y + button.h / 2]);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await waitFor(page, problems, `the press on ${name}`, (z) => z.pointer.presses > st.pointer.presses, 5_000);
  await page.mouse.up();
  await waitFor(page, problems, `the release on ${name}`, (z) => z.pointer.releases > st.pointer.releases, 5_000);
}

// A drag with the left button held from the middle of the canvas, 130 CSS px to the left in five steps,
// as a hand makes it: over several frames. The page's loop sleeps while nothing moves and the first event
// wakes it, so events sent at once would all land in one frame (pressed and released at the end point,
// no drag at all); each step waits until the engine has seen it.
async function dragLeft(page, problems) {
  const [x0, y0] = [VIEWPORT.width / 2, VIEWPORT.height / 2];
  await page.mouse.move(x0, y0);
  const before = await status(page);
  await page.mouse.down();
  await waitFor(page, problems, 'the press of the drag', (st) => st.pointer.presses > before.pointer.presses && st.pointer.held, 5_000);
  for (let i = 1; i <= 5; i++) {
    const x = x0 - (130 * i) / 5;
    await page.mouse.move(x, y0);
    const engineX = (x * before.framebuffer[0]) / VIEWPORT.width;
    await waitFor(page, problems, `the drag's step ${i}`, (st) => Math.abs(st.pointer.mouse[0] - engineX) < 2, 5_000);
  }
  await page.mouse.up();
  await waitFor(page, problems, 'the release of the drag', (st) => st.pointer.releases > before.pointer.releases, 5_000);
}

async function run() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) throw new Error(`no web build in ${SITE}`);
  if (!process.env.DISPLAY) throw new Error('no DISPLAY: run it under a virtual display (sh tests/app/with_xvfb.sh node firefox.mjs ...)');
  if (!fs.existsSync(FIREFOX)) throw new Error(`${FIREFOX} not found (./dev setup installs the Debian package firefox-esr)`);
  const { server, url } = await serve(SITE);
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: FIREFOX,
    headless: false,
    defaultViewport: VIEWPORT,
  });
  try {
    console.log(`firefox: ${await browser.version()}`);
    const problems = [];
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });

    await page.goto(`${url}?ads=never&dev=1`);
    let s = await waitFor(page, problems, 'the first board waiting for a touch', inPhase('menu'));
    const start = s.game;
    check('?ads=never&dev=1 opens on level 1 with no coins', start.levelIndex === 0 && start.coins === 0 && start.ad === null,
          `levelIndex ${start.levelIndex}, coins ${start.coins}`);
    const context = await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      return { webgl2: typeof WebGL2RenderingContext !== 'undefined' && gl instanceof WebGL2RenderingContext,
               version: gl ? gl.getParameter(gl.VERSION) : null };
    });
    check('the canvas draws with WebGL 2', context.webgl2 && /WebGL 2/.test(s.gl), `${s.gl}; canvas ${JSON.stringify(context)}`);

    await clickButton(page, problems, 'tapToPlay');
    s = await waitFor(page, problems, 'play after the click on Tap to play', inPhase('play'), 10_000);
    check('a mouse click on Tap to play starts the level', !s.game.buttons.some((b) => b.name === 'tapToPlay'), s.game.phase);

    await dragLeft(page, problems);
    s = await waitFor(page, problems, 'the first drag played out',
                      (st) => inPhase('play')(st) && st.game.board.hole.x === start.board.hole.x + 1, 15_000);
    check('a mouse drag to the left slides the tile right of the hole into it', s.game.board.hole.x === start.board.hole.x + 1,
          `hole ${JSON.stringify(start.board.hole)} -> ${JSON.stringify(s.game.board.hole)}`);
    await dragLeft(page, problems);
    s = await waitFor(page, problems, 'the next level behind the menu with the reward paid',
                      (st) => inPhase('menu')(st) && st.game.levelIndex === 1 && st.game.coins > start.coins, 30_000);
    check('two mouse drags to the left solve level 1', s.game.levelIndex === 1 && s.game.levelNumber === 2,
          `levelIndex ${s.game.levelIndex}, levelNumber ${s.game.levelNumber}`);
    check('coins increase by the reward (10)', s.game.coins === start.coins + 10, `${start.coins} -> ${s.game.coins}`);

    await page.reload();
    s = await waitFor(page, problems, 'the game after the reload', inPhase('menu'));
    check('a reload keeps the level and the coins', s.save.loaded === 'loaded' && s.game.levelIndex === 1 && s.game.coins === start.coins + 10,
          `${s.save.loaded}, levelIndex ${s.game.levelIndex}, coins ${s.game.coins}`);
    check('no page or console errors', problems.length === 0, problems.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
}

const watchdog = setTimeout(() => {
  console.log(`FAIL the Firefox tests took longer than ${TIMEOUT_MS / 1000} s`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, TIMEOUT_MS);
try {
  await run();
} catch (err) {
  check('the Firefox tests ran to the end', false, err.message);
}
clearTimeout(watchdog);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
