// The store by touch on a phone: a new player (no coins) opens it, taps a skin whose price the
// balance does not cover, and the store's preview shows that skin while the selection, the coins and
// the board's skin stay as they were; closed, the store leaves the selected skin on the board.
//
//   await checkStore(browser, url, check, { openGame, viewport, pixelRatio });

export async function checkStore(browser, url, check, { openGame, viewport, pixelRatio }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true });
  const problems = [];
  const { page, game } = await openGame(context, problems, viewport);
  const { waitFor, tapButton } = game;
  // No test ads: an app-open ad arriving late would cover the store (the mode is read in developer mode).
  await page.goto(`${url}?dev=1&ads=never`);
  const start = await waitFor('the menu', (st) => Boolean(st.game) && st.game.phase === 'menu' && st.game.board !== null);

  await tapButton('storeButton');
  // The panel slides up as it opens (0.6 s of game time): a tap is aimed once the game has played past
  // the slide and the cell has stayed in one place for a while.
  const opened = await waitFor('the store open', (st) => Boolean(st.game) && st.game.store.open, 10_000);
  let spot = '';
  let since = 0;
  let s = await waitFor('the store at rest', (st) => {
    const cell = st.game.buttons.find((b) => b.name === 'storeItem:environment.desert');
    const at = cell ? `${cell.x},${cell.y}` : '';
    if (at !== spot) [spot, since] = [at, Date.now()];
    return Boolean(cell) && st.game.gameTime >= opened.game.gameTime + 0.6 && Date.now() - since >= 400;
  }, 10_000);
  check('the store previews the selected skin when it opens', s.game.store.preview === s.game.store.selected,
        JSON.stringify(s.game.store));

  await tapButton('storeItem:environment.desert');
  s = await waitFor('the desert previewed', (st) => Boolean(st.game) && st.game.store.preview === 'environment.desert', 10_000);
  check('a tap on a skin the coins do not cover previews it and buys nothing',
        s.game.store.preview === 'environment.desert' && s.game.store.selected === start.game.store.selected &&
        s.game.coins === start.game.coins,
        `store ${JSON.stringify(s.game.store)}, coins ${start.game.coins} -> ${s.game.coins}`);

  await tapButton('closeButton');
  s = await waitFor('the store closed', (st) => Boolean(st.game) && !st.game.store.open &&
                    st.game.buttons.some((b) => b.name === 'tapToPlay'), 10_000);
  check('closing the store keeps the selected skin', s.game.store.selected === start.game.store.selected &&
        s.game.store.preview === null, JSON.stringify(s.game.store));
  check('no page or console errors previewing a skin in the store', problems.length === 0, problems.join(' | '));
  await context.close();
}
