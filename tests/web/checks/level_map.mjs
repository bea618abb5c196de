// The level map by touch on a phone: level 1 solved by two swipes, the map opened from the menu with
// level 1's stars, level 1 replayed from there, and the current level (2) unchanged after the replay.
// The shared driver (openGame), the phone's viewport and the phase test come from e2e.mjs.
export async function checkLevelMap(browser, url, check, { openGame, VIEWPORT, PIXEL_RATIO, inPhase }) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
  const problems = [];
  const { page, game } = await openGame(context, problems);
  const { waitFor, swipe, tapButton } = game;
  await page.goto(`${url}?ads=never&dev=1`);

  const solveLevelOne = async (levelIndexAfter, what) => {
    const start = await waitFor(`level 1 waiting for a touch (${what})`, inPhase('menu'));
    await swipe('left');
    await waitFor(`the first swipe played out (${what})`, inPhase('play'), 15_000);
    await swipe('left');
    return waitFor(`level 1 solved (${what})`, (st) => inPhase('menu')(st) && st.game.solve !== null &&
                   st.game.solve.levelNumber === 1 && st.game.replaying === false && st.game.levelIndex === levelIndexAfter &&
                   st.game.frame > start.game.frame, 30_000);
  };

  let s = await solveLevelOne(1, 'first pass');
  check('level 1 solved at par earns 3 stars, saved as its best',
        s.game.solve.stars === 3 && s.game.levels[0].stars === 3 && s.game.levels[0].best === 2, JSON.stringify(s.game.levels[0]));
  const coins = s.game.coins;

  await tapButton('levelMapButton');
  s = await waitFor('the level map', (st) => Boolean(st.game) && st.game.pages.includes('UILevelMap') &&
                    st.game.buttons.some((b) => b.name === 'levelButton1'), 10_000);
  check('the map lists levels 1 and 2 and keeps level 3 locked',
        s.game.buttons.some((b) => b.name === 'levelButton2') && !s.game.buttons.some((b) => b.name === 'levelButton3') &&
        s.game.levels[0].stars === 3 && s.game.levels[2].locked === true, JSON.stringify(s.game.levels.slice(0, 3)));

  await tapButton('levelButton1');
  s = await waitFor('level 1 behind the menu for a replay', (st) => inPhase('menu')(st) && st.game.replaying === true, 10_000);
  check('the replay shows level 1 while the current level stays level 2', s.game.levelIndex === 1, `levelIndex ${s.game.levelIndex}`);

  s = await solveLevelOne(1, 'replay');
  check('after the replay the current level is still level 2, and equal stars pay nothing',
        s.game.levelIndex === 1 && s.game.coins === coins && s.game.solve.replay === true && s.game.solve.reward === 0,
        `levelIndex ${s.game.levelIndex}, coins ${coins} -> ${s.game.coins}, solve ${JSON.stringify(s.game.solve)}`);
  check('no page or console errors with the level map', problems.length === 0, problems.join(' | '));
  await context.close();
}
