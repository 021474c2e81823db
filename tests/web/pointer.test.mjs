// The one pointer of the game on a phone whose screen is wider than the game: touches pass
// through the letterbox bars to the right canvas pixels, only the first finger counts, and a
// drag that leaves the game's area still ends.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { repo, watchConsole } from './lib/site.mjs';

// The answers' width in canvas pixels, from the scene file.
const answerWidth = JSON.parse(readFileSync(join(repo, 'content/scenes/MainMenu.json'), 'utf8'))
  .templates.answer.size[0];

let browser, server, context, page, cdp, errors, where;
// Wider than 1334:750, so the game sits between two bars; a density of 3 as on many phones.
const screen = { width: 900, height: 390 };

before(async () => {
  ({ browser, server } = await siteInChromium());
  where = await positions('MainMenu', 'wait 0.5\ndump privacyno\ndump privacyyes\n');
});
after(() => closeSiteAndBrowser({ browser, server }));

// The letterbox worked out here from its definition (fit the 1334x750 canvas, centred), not
// asked of the page.
function onPage({ x, y }) {
  const scale = Math.min(screen.width / 1334, screen.height / 750);
  return {
    x: (screen.width - 1334 * scale) / 2 + x * scale,
    y: (screen.height - 750 * scale) / 2 + y * scale,
  };
}

const fingers = (type, points) =>
  cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([id, p]) => ({
      id,
      x: p.x,
      y: p.y,
      radiusX: 6,
      radiusY: 6,
      force: 1,
    })),
  });
const frames = () => page.evaluate(() => window.jm.frames);
const nextFrames = async (n = 3) => {
  const start = await frames();
  await page.waitForFunction((n) => window.jm.frames >= n, start + n, { polling: 'raf' });
};
const pointerEvents = () =>
  page.evaluate(() => window.jm.trace.filter((e) => ['press', 'tap', 'release'].includes(e.ev)));

// A fresh page each time: an answer given is stored, and the question would not come again.
async function openMenu() {
  await context?.close();
  context = await browser.newContext({
    viewport: screen,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  page = await context.newPage();
  errors = watchConsole(page);
  cdp = await context.newCDPSession(page);
  await page.goto(`${server.url}?scene=MainMenu&trace&mute`);
  await page.waitForFunction(() => window.jm && window.jm.frames > 30, null, { polling: 100 });
}

describe('pointer', () => {
  test('a second finger neither presses nor lifts the first one; the first finger still taps', async () => {
    await openMenu();
    const no = onPage(where.privacyno),
      yes = onPage(where.privacyyes);
    // Finger 1 rests on the "yes" answer; finger 2 taps "no" meanwhile.
    await fingers('touchStart', [[1, yes]]);
    await nextFrames();
    await fingers('touchStart', [
      [1, yes],
      [2, no],
    ]);
    await nextFrames();
    await fingers('touchMove', [
      [1, yes],
      [2, { x: no.x + 20, y: no.y }],
    ]);
    await nextFrames();
    await fingers('touchMove', [[1, yes]]); // finger 2 lifts, finger 1 stays
    await nextFrames();
    const whileHeld = (await pointerEvents()).map((e) => `${e.ev} ${e.object}`);
    assert.deepEqual(whileHeld, ['press privacyyes']);
    await fingers('touchEnd', []); // finger 1 lifts on the answer: now it is a tap
    await nextFrames();
    const all = (await pointerEvents()).map((e) => `${e.ev} ${e.object}`);
    assert.deepEqual(all, ['press privacyyes', 'tap privacyyes']);
    assert.deepEqual(errors, []);
  });

  test('a finger in a bar or just beside an answer presses nothing; one on an answer presses it', async () => {
    await openMenu();
    // Just right of "no": a mapping that ignored the bars would put this finger on it.
    const beside = onPage({ x: where.privacyno.x + answerWidth / 2 + 20, y: where.privacyno.y });
    for (const p of [{ x: 5, y: beside.y }, beside]) {
      await page.touchscreen.tap(p.x, p.y);
      await nextFrames();
    }
    assert.deepEqual(await pointerEvents(), []);
    const no = onPage(where.privacyno);
    await page.touchscreen.tap(no.x, no.y);
    await nextFrames();
    const events = await pointerEvents();
    assert.deepEqual(events.map((e) => `${e.ev} ${e.object}`).slice(0, 2), [
      'press privacyno',
      'tap privacyno',
    ]);
  });

  test('a press dragged off the game and lifted outside it still ends', async () => {
    await openMenu();
    const yes = onPage(where.privacyyes);
    await fingers('touchStart', [[1, yes]]);
    await nextFrames();
    for (const x of [yes.x - 100, 40, 2])
      (await fingers('touchMove', [[1, { x, y: yes.y }]]), await nextFrames(1));
    await fingers('touchEnd', []);
    await nextFrames();
    // Lifted off the answer: no tap. Had the lift been lost, the game would still hold that
    // press and the next finger would count for nothing.
    assert.deepEqual(
      (await pointerEvents()).map((e) => `${e.ev} ${e.object}`),
      ['press privacyyes'],
    );
    const no = onPage(where.privacyno);
    await page.touchscreen.tap(no.x, no.y);
    await nextFrames();
    const events = (await pointerEvents()).map((e) => `${e.ev} ${e.object}`);
    assert.deepEqual(events, ['press privacyyes', 'press privacyno', 'tap privacyno']);
  });
});
