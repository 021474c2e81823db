// Every scene's first frame in the browser against the desktop's offscreen picture of the
// same moment: a missing picture, a wrong place, a wrong colour or a wrong font shows up as
// whole blocks of difference; the two rasterisers' smoothing of edges does not.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { firstFrame } from './lib/desktop.mjs';
import { compare, decode, diffImage } from './lib/pixels.mjs';
import { play, watchConsole } from './lib/site.mjs';

// The game state a scene is normally entered with, so that its first frame shows the
// chosen fruit and glass rather than an empty table. The limits are what this machine's
// Chromium measured (deterministic run to run) plus a little: 0.3 points of the share of
// differing blocks is less than one missing button or fruit adds (0.6 to 0.8 points, tried).
// MainMenu's figure is mostly one line of the privacy text, centred a few pixels apart.
const cases = [
  { scene: 'Splash', sets: [], limit: { mean: 1.0, blocks: 0.003 } },
  { scene: 'MainMenu', sets: [], limit: { mean: 3.4, blocks: 0.02 } },
  { scene: 'SelectionScene', sets: [], limit: { mean: 1.45, blocks: 0.004 } },
  { scene: 'CuttingScene', sets: ['selecteditem=mango'], limit: { mean: 1.5, blocks: 0.006 } },
  { scene: 'Juicemaking', sets: ['selecteditem=cherry'], limit: { mean: 0.9, blocks: 0.003 } },
  {
    scene: 'Topping',
    sets: ['selecteditem=grapes', 'glass=glass2'],
    limit: { mean: 0.9, blocks: 0.003 },
  },
];

let browser, server;
const out = join(tmpdir(), 'jm-first-frames');
before(async () => {
  ({ browser, server } = await siteInChromium());
  mkdirSync(out, { recursive: true });
});
after(() => closeSiteAndBrowser({ browser, server }));

describe('first frames', { concurrency: 3 }, () => {
  for (const { scene, sets, limit } of cases) {
    test(`${scene}${sets.length ? ` (${sets.join(', ')})` : ''} looks as on the desktop`, async (t) => {
      const desktop = firstFrame(scene, sets);
      const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
      const errors = watchConsole(page);
      const query = [
        `scene=${scene}`,
        'frames=1',
        'trace',
        'mute',
        ...sets.map((s) => `set=${s}`),
      ].join('&');
      const run = await play(page, server.url, query, { timeout: 20_000 });
      assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
      assert.deepEqual(run.trace.at(-1), { ...run.trace.at(-1), ev: 'done', reason: 'frames' });
      // A frame whose pictures are still arriving is held back; the last drawn one is shown.
      await page.waitForFunction(() => window.jmCanvas.settled());
      const shotPng = await page.locator('canvas').first().screenshot();
      await page.close();
      const shot = decode(shotPng),
        want = decode(await desktop);
      const d = compare(shot, want);
      t.diagnostic(
        `${scene}: mean difference ${d.mean.toFixed(2)} of 255, ${(100 * d.blocks).toFixed(2)} % of blocks differ`,
      );
      if (d.mean > limit.mean || d.blocks > limit.blocks) {
        writeFileSync(join(out, `${scene}-browser.png`), shotPng);
        writeFileSync(join(out, `${scene}-desktop.png`), await desktop);
        writeFileSync(join(out, `${scene}-diff.png`), diffImage(shot, want));
      }
      assert.ok(
        d.mean <= limit.mean,
        `${scene}: mean difference ${d.mean.toFixed(2)} > ${limit.mean} (see ${out})`,
      );
      assert.ok(
        d.blocks <= limit.blocks,
        `${scene}: ${(100 * d.blocks).toFixed(2)} % of blocks differ (see ${out})`,
      );
      assert.deepEqual(errors, []);
    });
  }
});

// The page paints itself where no worker can own its canvas (WebKit, older browsers): both ways
// must put the same pixels on the screen, also for frames drawn in changed regions only, and the
// worker must really be the one painting where it can.
describe('painted by a worker or by the page', { concurrency: 2 }, () => {
  const moments = [
    { name: 'the menu', query: 'scene=MainMenu&frames=1' },
    {
      name: 'mid-pour',
      query: 'scene=Juicemaking&set=selecteditem=cherry&autoplay&glass=2&speed=4&frames=150',
    },
  ];
  async function shot(query, onPage) {
    const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
    const errors = watchConsole(page);
    if (onPage)
      await page.addInitScript(() => {
        window.jmPaintOnPage = true;
      });
    const run = await play(page, server.url, `${query}&trace&mute`, { timeout: 30_000 });
    assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
    // Where a worker paints, the page paints the first frames until the worker's canvas is set
    // up, then hands over: the shot is taken once it has.
    await page.waitForFunction(
      (own) => window.jmCanvas.settled() && (own || window.jmCanvas.painting() === 'worker'),
      onPage,
    );
    const painting = await page.evaluate(() => window.jmCanvas.painting());
    const png = await page.locator('canvas').first().screenshot();
    await page.close();
    assert.deepEqual(errors, []);
    return { painting, png };
  }
  for (const { name, query } of moments) {
    test(`${name}: the same pixels either way`, async () => {
      const [worker, own] = await Promise.all([shot(query, false), shot(query, true)]);
      assert.equal(worker.painting, 'worker');
      assert.equal(own.painting, 'page');
      const d = compare(decode(worker.png), decode(own.png));
      if (d.mean > 0) {
        writeFileSync(join(out, `painted-${name}-worker.png`), worker.png);
        writeFileSync(join(out, `painted-${name}-page.png`), own.png);
      }
      assert.equal(d.mean, 0, `${name}: mean difference ${d.mean.toFixed(3)} (see ${out})`);
    });
  }
});
