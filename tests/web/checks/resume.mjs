// A level left mid-way comes back as the player moved it. On a phone context, by touch: one swipe on
// level 1 that moves a tile without solving it (up: the tile below the hole), then a reload, and the
// browser killed (SIGKILL) and started again on its profile: each time the board as moved and its moves
// are there, and undo, tapped by touch, gives back the level as loaded.
//
//   await checkResume(browser, url, check, { openGame, inPhase, startChromium, phonePage, VIEWPORT, PIXEL_RATIO });
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const sameBoard = (a, b) => JSON.stringify(a.items) === JSON.stringify(b.items) && a.hole.x === b.hole.x && a.hole.z === b.hole.z;

export async function checkResume(browser, url, check, helpers) {
  const { openGame, inPhase, startChromium, phonePage, VIEWPORT, PIXEL_RATIO } = helpers;
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
  const problems = [];
  try {
    const { page, game } = await openGame(context, problems);
    const { waitFor, swipe, tapButton } = game;
    await page.goto(`${url}?ads=never`);
    const start = await waitFor('level 1 waiting for a touch', inPhase('menu'));
    const loaded = start.game.board;
    await swipe('up');
    let s = await waitFor('the swipe up played out', (st) => inPhase('play')(st) && st.game.moves === 1, 15_000);
    const moved = s.game.board;
    check('a swipe up on level 1 moves the tile below the hole without solving it',
          moved.hole.z === loaded.hole.z - 1 && s.game.levelIndex === 0, `hole ${JSON.stringify(loaded.hole)} -> ${JSON.stringify(moved.hole)}`);

    await page.reload();
    s = await waitFor('the board after the reload', inPhase('menu'));
    check('a reload mid-level keeps the board as moved and its moves',
          s.game.levelIndex === 0 && s.game.moves === 1 && sameBoard(s.game.board, moved),
          `levelIndex ${s.game.levelIndex}, moves ${s.game.moves}, hole ${JSON.stringify(s.game.board.hole)}`);
    await tapButton('tapToPlay');
    await tapButton('undoButton');
    s = await waitFor('the undo played out', (st) => inPhase('play')(st) && st.game.moves === 0, 15_000);
    check('undo by touch after the reload gives back level 1 as loaded', sameBoard(s.game.board, loaded),
          `hole ${JSON.stringify(s.game.board.hole)}, loaded ${JSON.stringify(loaded.hole)}`);
    check('no page or console errors resuming a level', problems.length === 0, problems.join(' | '));
  } catch (err) {
    check('a level resumed after a reload', false, err.message);
  } finally {
    await context.close();
  }

  await checkKilledMidLevel(url, check, helpers);
}

// The browser killed a second after the swipe (no unload, no event) and started again on its profile.
async function checkKilledMidLevel(url, check, { inPhase, startChromium, phonePage }) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dunmoor-resume-'));
  const problems = [];
  let running = null;
  try {
    running = await startChromium(profile);
    let { page, game } = await phonePage(running.browser, problems);
    await page.goto(`${url}?ads=never`);
    const start = await game.waitFor('level 1 waiting for a touch', inPhase('menu'));
    await game.swipe('up');
    const moved = await game.waitFor('the swipe up played out', (st) => inPhase('play')(st) && st.game.moves === 1, 15_000);
    await new Promise((resolve) => setTimeout(resolve, 1000));  // a change is on durable storage within a second
    await running.kill();
    running = await startChromium(profile);
    ({ page, game } = await phonePage(running.browser, problems));
    await page.goto(`${url}?ads=never`);
    const s = await game.waitFor('the board after the restart', inPhase('menu'));
    check('the browser killed mid-level and restarted on its profile shows the board as moved and its moves',
          s.game.levelIndex === 0 && s.game.moves === 1 && sameBoard(s.game.board, moved.game.board) &&
          !sameBoard(s.game.board, start.game.board),
          `levelIndex ${s.game.levelIndex}, moves ${s.game.moves}, hole ${JSON.stringify(s.game.board.hole)}`);
    check('no page errors around the kill mid-level', problems.length === 0, problems.join(' | '));
  } catch (err) {
    check('the browser killed mid-level and restarted on its profile', false, err.message);
  } finally {
    if (running) await running.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
