// A phone held sideways: at 915 x 412 CSS px, touch, device pixel ratio 2. The canvas fills the whole
// viewport (no portrait column in the middle), every button the game lists is at least 44 CSS px each
// way, and the game plays by touch: a tap on play, then level 1's two swipes left
// (`./dev tool levels solve content/levels/0001-first-swipe.json`: left left) solve it.
//
// Sizes: the game state lists its buttons in backbuffer pixels; the canvas's backbuffer is its CSS
// size times the device pixel ratio, so a button's CSS size is its size in the state times the canvas's
// CSS width over the backbuffer's width.
const VIEWPORT = { width: 915, height: 412 };
const PIXEL_RATIO = 2;
const MINIMUM_CSS_PX = 44;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function checkLandscape(browser, url, check) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
  const problems = [];
  const page = await context.newPage();
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console error: ${m.text()}`); });
  const cdp = await context.newCDPSession(page);
  // Read without a user gesture, so that reading grants the page nothing a player's touch would.
  const evaluate = async (expression) => {
    const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false });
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
  const inPhase = (phase) => (st) => Boolean(st.game) && st.game.phase === phase && st.game.board !== null;
  const canvasBox = async () => JSON.parse(await evaluate("JSON.stringify(document.getElementById('canvas').getBoundingClientRect())"));
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // The buttons a finger could hit now, in CSS px of the viewport (origin top left).
  const cssButtons = (st, area) => {
    const [fbWidth, fbHeight] = st.framebuffer;
    return st.game.buttons.map((b) => ({
      name: b.name,
      x: area.left + (b.x * area.width) / fbWidth,
      y: area.top + ((fbHeight - (b.y + b.h)) * area.height) / fbHeight,
      w: (b.w * area.width) / fbWidth,
      h: (b.h * area.height) / fbHeight,
    }));
  };
  const tapButton = async (name) => {
    const st = await waitFor(`the ${name} button`, (x) => Boolean(x.game) && x.game.buttons.some((b) => b.name === name), 15_000);
    const button = cssButtons(st, await canvasBox()).find((b) => b.name === name);
    const began = st.pointer.touchesBegan;
    await touch('touchStart', [{ x: button.x + button.w / 2, y: button.y + button.h / 2, id: 1 }]);
    await waitFor(`the tap on ${name}`, (z) => z.pointer.touchesBegan > began, 5_000);
    await touch('touchEnd', []);
  };
  const swipeLeft = async () => {
    const [x0, y0] = [VIEWPORT.width / 2, VIEWPORT.height / 2];
    await touch('touchStart', [{ x: x0, y: y0, id: 3 }]);
    for (let i = 1; i <= 5; i++) await touch('touchMove', [{ x: x0 - (130 * i) / 5, y: y0, id: 3 }]);
    await touch('touchEnd', []);
  };
  // The state lists the part of each button inside its scroll area: a row of the store's products cut
  // by the list's edge shows a sliver of a full-sized cell, which a scroll brings whole. Such a cell is
  // measured as the whole cells of its list are.
  const small = (st, area) => {
    const buttons = cssButtons(st, area);
    const cells = buttons.filter((b) => b.name.startsWith('storeItem:'));
    const cell = { w: Math.max(0, ...cells.map((b) => b.w)), h: Math.max(0, ...cells.map((b) => b.h)) };
    return buttons.map((b) => (b.name.startsWith('storeItem:') ? { ...b, w: cell.w, h: cell.h } : b))
      .filter((b) => b.w < MINIMUM_CSS_PX || b.h < MINIMUM_CSS_PX)
      .map((b) => `${b.name} ${b.w.toFixed(1)}x${b.h.toFixed(1)}`);
  };

  try {
    await page.goto(`${url}?ads=never&dev=1`);
    let s = await waitFor('level 1 behind the menu', inPhase('menu'));
    const area = await canvasBox();
    check('landscape 915 x 412: the canvas fills the viewport',
          Math.round(area.left) === 0 && Math.round(area.top) === 0 &&
          Math.round(area.width) === VIEWPORT.width && Math.round(area.height) === VIEWPORT.height,
          JSON.stringify(area));
    check('landscape 915 x 412: the backbuffer is the canvas at device pixel ratio 2',
          s.framebuffer[0] === VIEWPORT.width * PIXEL_RATIO && s.framebuffer[1] === VIEWPORT.height * PIXEL_RATIO,
          s.framebuffer.join('x'));
    const menuSmall = small(s, area);
    check(`landscape 915 x 412: every button of the main menu is at least ${MINIMUM_CSS_PX} CSS px`,
          s.game.buttons.length > 1 && menuSmall.length === 0, menuSmall.join(', ') || `${s.game.buttons.length} buttons`);

    await tapButton('storeButton');
    s = await waitFor('the store open', (st) => Boolean(st.game) && st.game.store.open &&
                      st.game.buttons.some((b) => b.name === 'closeButton'), 10_000);
    await sleep(600);  // the panel slides in
    s = await status();
    const storeSmall = small(s, area);
    check(`landscape 915 x 412: every button of the store is at least ${MINIMUM_CSS_PX} CSS px`,
          s.game.buttons.length > 1 && storeSmall.length === 0, storeSmall.join(', ') || `${s.game.buttons.length} buttons`);
    await tapButton('closeButton');
    s = await waitFor('the store closed', (st) => Boolean(st.game) && !st.game.store.open &&
                  st.game.buttons.some((b) => b.name === 'tapToPlay'), 10_000);

    const start = s.game;
    await tapButton('tapToPlay');
    s = await waitFor('play after the tap', inPhase('play'), 15_000);
    const playSmall = small(s, area);
    check(`landscape 915 x 412: every button in play is at least ${MINIMUM_CSS_PX} CSS px`,
          s.game.buttons.length > 0 && playSmall.length === 0, playSmall.join(', ') || `${s.game.buttons.length} buttons`);
    await swipeLeft();
    s = await waitFor('the first swipe played out', (st) => inPhase('play')(st) && st.game.board.hole.x === start.board.hole.x + 1, 15_000);
    await swipeLeft();
    s = await waitFor('level 1 solved', (st) => inPhase('menu')(st) && st.game.levelIndex === 1, 30_000);
    check('landscape 915 x 412: a tap on play and two swipes left solve level 1', s.game.levelIndex === 1, `levelIndex ${s.game.levelIndex}`);
    check('landscape 915 x 412: no page or console errors', problems.length === 0, problems.join(' | '));
  } catch (err) {
    check('landscape 915 x 412: the game plays by touch', false, err.message);
  }
  await context.close();
}
