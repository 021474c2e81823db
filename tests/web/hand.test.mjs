// The helping hand in the page: the same hint as on the desktop after the same idle time, drawn
// over the scene where it points, and gone with ?no-hand.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { decode } from './lib/pixels.mjs';
import { eventsOf, play, watchConsole } from './lib/site.mjs';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

// 5.7 s of the selection scene untouched: the hand came down at 5 s and is pressing now.
async function shot(extra) {
  const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
  const errors = watchConsole(page);
  const run = await play(
    page,
    server.url,
    `scene=SelectionScene&trace&mute&speed=4&frames=342${extra}`,
  );
  await page.waitForFunction(() => window.jmCanvas.settled());
  const png = decode(await page.locator('canvas').first().screenshot());
  await page.close();
  assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
  assert.deepEqual(errors, []);
  return { run, png };
}

// Mean difference of the two pictures over a box of canvas pixels.
function meanDifference(a, b, x0, y0, w, h) {
  const k = a.width / 1334;
  let sum = 0,
    n = 0;
  for (let y = Math.round(y0 * k); y < Math.round((y0 + h) * k); ++y) {
    for (let x = Math.round(x0 * k); x < Math.round((x0 + w) * k); ++x) {
      const i = (y * a.width + x) * 4;
      for (let c = 0; c < 3; ++c) sum += Math.abs(a.data[i + c] - b.data[i + c]);
      n += 3;
    }
  }
  return sum / n;
}

test('the hand shows the first move after the idle time, and ?no-hand keeps it away', async () => {
  const [on, off] = await Promise.all([shot(''), shot('&no-hand')]);
  const hints = eventsOf(on.run.trace, 'hint');
  assert.equal(hints.length, 1, JSON.stringify(hints));
  assert.equal(hints[0].action, 'shown');
  assert.equal(hints[0].gesture, 'drag');
  assert.equal(hints[0].item, 'stawberry1');
  assert.equal(hints[0].target, 'bowlstawberry1');
  assert.ok(hints[0].t >= 5 && hints[0].t < 5.1, `shown at ${hints[0].t} s`);
  assert.deepEqual(eventsOf(off.run.trace, 'hint'), []);
  // The hand's palm lies below and right of its fingertip; far from it the pictures agree.
  const [x, y] = hints[0].from;
  const palm = meanDifference(on.png, off.png, x + 20, y + 60, 100, 100);
  const elsewhere = meanDifference(on.png, off.png, 900, 300, 300, 300);
  assert.ok(palm > 40, `the hand is not drawn at its item (difference ${palm.toFixed(1)})`);
  assert.ok(elsewhere < 2, `the pages differ away from the hand (${elsewhere.toFixed(1)})`);
});
