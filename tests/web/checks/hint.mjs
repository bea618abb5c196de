// The first level's tutorial and the hint, played by touch on a phone-sized page: level 1 opens with
// its free arrow on the tile the first swipe moves (`left`, the first of the answer `left left`), the
// swipe takes it down, and the hint button, with no coins to pay, plays a rewarded video whose whole
// watching puts the paid arrow up on the tile the next swipe moves.
//   checkHint(browser, url, check, { openGame, inPhase, viewport, pixelRatio })
export async function checkHint(browser, url, check, { openGame, inPhase, viewport, pixelRatio }) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true });
  const problems = [];
  const { page, game } = await openGame(context, problems);
  const { waitFor, tapButton, swipe } = game;
  const adType = (st) => (st.game && st.game.ad ? st.game.ad.type : 'none');
  try {
    await page.goto(`${url}?dev=1&ads=always`);
    await waitFor('the app-open test ad', (st) => adType(st) === 'appOpen');
    await tapButton('adCloseButton');
    let s = await waitFor('level 1 behind the menu', (st) => inPhase('menu')(st) && adType(st) !== 'appOpen', 10_000);
    const hole = s.game.board.hole;
    check('level 1 opens with its tutorial: a free arrow on the tile right of the hole, pointing left',
          s.game.tutorial === true && s.game.hint !== null && s.game.hint.free === true && s.game.hint.swipe === 'left' &&
          s.game.hint.tile.x === hole.x + 1 && s.game.hint.tile.z === hole.z,
          `tutorial ${s.game.tutorial}, hint ${JSON.stringify(s.game.hint)}, hole ${JSON.stringify(hole)}`);

    await swipe('left');
    s = await waitFor('the first swipe played out', (st) => inPhase('play')(st) && st.game.board.hole.x === hole.x + 1, 15_000);
    check("the tutorial's swipe by touch moves the tile and takes the arrow down", s.game.hint === null,
          JSON.stringify(s.game.hint));

    const coins = s.game.coins;
    await tapButton('hintButton');
    await waitFor('the rewarded video of the hint', (st) => adType(st) === 'rewarded', 10_000);
    await waitFor('the end of its countdown', (st) => adType(st) === 'rewarded' && st.game.ad.secondsLeft === 0, 20_000);
    await tapButton('adCloseButton');
    s = await waitFor('the hint after the video', (st) => Boolean(st.game) && st.game.hint !== null && adType(st) !== 'rewarded', 10_000);
    const now = s.game.board.hole;
    check('with too few coins the hint button plays a video, and the watched video shows the arrow on the next tile',
          s.game.hint.free === false && s.game.hint.swipe === 'left' && s.game.hint.tile.x === now.x + 1 &&
          s.game.hint.tile.z === now.z && s.game.coins === coins,
          `hint ${JSON.stringify(s.game.hint)}, hole ${JSON.stringify(now)}, coins ${coins} -> ${s.game.coins}`);
    check('no page or console errors with the tutorial and the hint', problems.length === 0, problems.join(' | '));
  } finally {
    await context.close();
  }
}
