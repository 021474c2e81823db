// A picture the page cannot read, as the game plans around it: the robot cuts a fruit whose
// burst of stars has no star picture to draw (not in the bundle, its file not found), and the
// burst still twinkles, as sparkles the game planned, while the game plays on unharmed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { play, watchConsole } from './lib/site.mjs';

const STAR = 'pictures/star_particle.svg';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

// Counts the sparkle records of every frame the game hands the page.
function countSparkles() {
  let real = null;
  window.jmSparkles = 0;
  Object.defineProperty(window, 'jmCanvas', {
    configurable: true,
    get: () => real,
    set: (canvas) => {
      let kindAt = 0,
        fields = 1,
        sparkle = NaN;
      const { layout, draw } = canvas;
      canvas.layout = (l) => {
        kindAt = l.record.indexOf('kind');
        fields = l.record.length;
        sparkle = l.kinds.sparkle;
        return layout.call(canvas, l);
      };
      canvas.draw = (head, records, ops) => {
        for (let o = kindAt; o < records.length; o += fields)
          if (records[o] === sparkle) ++window.jmSparkles;
        return draw.call(canvas, head, records, ops);
      };
      real = canvas;
    },
  });
}

async function cut(starMissing) {
  const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
  const errors = watchConsole(page);
  await page.addInitScript(countSparkles);
  if (starMissing) {
    await page.route(`${server.url}${STAR}`, (route) =>
      route.fulfill({ status: 404, contentType: 'text/plain', body: 'not found' }),
    );
    await page.route(`${server.url}pictures.json`, async (route) => {
      const response = await route.fetch();
      const [head, ...entries] = JSON.parse(await response.text());
      const kept = entries.filter(([path]) => path !== STAR);
      assert.equal(kept.length, entries.length - 1, `${STAR} is in the bundle`);
      await route.fulfill({
        response,
        body: '[' + [head, ...kept].map((e) => JSON.stringify(e)).join(',\n') + ']\n',
      });
    });
  }
  const run = await play(
    page,
    server.url,
    'scene=CuttingScene&set=selecteditem=mango&autoplay&frames=200&trace&mute',
  );
  const sparkles = await page.evaluate(() => window.jmSparkles);
  await page.close();
  return { run, sparkles, errors };
}

describe('a picture the page cannot read', () => {
  test('a burst whose star picture is missing sparkles, and only then', async () => {
    const [missing, whole] = await Promise.all([cut(true), cut(false)]);
    for (const { run } of [missing, whole])
      assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
    // The browser's own line for the file not found is all that goes wrong.
    assert.deepEqual(
      missing.errors.filter((e) => !/Failed to load resource: .* 404/.test(e)),
      [],
    );
    assert.deepEqual(whole.errors, []);
    assert.ok(missing.sparkles > 20, `${missing.sparkles} sparkles drawn for the missing stars`);
    assert.equal(whole.sparkles, 0, 'stars drawn from their picture');
  });
});
