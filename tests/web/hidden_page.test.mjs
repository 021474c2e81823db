// A page sent to the background (another app, the screen off) stops game time and all
// sound, and goes on where it was when it comes back.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, setPageHidden, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { watchConsole } from './lib/site.mjs';

let browser, server, where;
before(async () => {
  ({ browser, server } = await siteInChromium());
  where = await positions(
    'MainMenu',
    'wait 0.5\ndump privacyno\ntap privacyno\nwait 2\ndump play\n',
  );
});
after(() => closeSiteAndBrowser({ browser, server }));

// Every audio graph of the page ends in a listener of ours just before the speakers, so the
// test hears what the page plays whatever way it builds its graph.
function listenToTheSpeakers() {
  const connect = AudioNode.prototype.connect;
  const contexts = [];
  AudioNode.prototype.connect = function (dest, ...rest) {
    if (dest instanceof AudioDestinationNode) {
      const ctx = dest.context;
      if (!ctx.jmEar) {
        ctx.jmEar = ctx.createAnalyser();
        ctx.jmEar.fftSize = 2048;
        connect.call(ctx.jmEar, dest);
        contexts.push(ctx);
      }
      return connect.call(this, ctx.jmEar, ...rest);
    }
    return connect.call(this, dest, ...rest);
  };
  // A suspended context plays nothing, whatever its listener last heard.
  window.jmLoudest = () => {
    let loudest = 0;
    for (const ctx of contexts) {
      if (ctx.state !== 'running') continue;
      const a = new Float32Array(ctx.jmEar.fftSize);
      ctx.jmEar.getFloatTimeDomainData(a);
      for (const v of a) loudest = Math.max(loudest, Math.abs(v));
    }
    return loudest;
  };
}

const setVisibility = setPageHidden;

const audible = (page) =>
  page.waitForFunction(() => window.jmLoudest() > 1e-3, null, { timeout: 10_000, polling: 50 });

test('a hidden page stops game time and sound, and both go on when it is shown', async () => {
  const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
  const errors = watchConsole(page);
  await page.addInitScript(listenToTheSpeakers);
  await page.goto(`${server.url}?scene=MainMenu&trace`);
  await page.waitForFunction(() => window.jm?.frames > 30);

  // The first press is also what lets the browser start sound.
  const tapAt = async (p) => {
    await page.mouse.click(p.x, p.y);
    return page.evaluate(() => performance.now() / 1000);
  };
  const firstWall = await tapAt(where.privacyno);
  await audible(page);

  const away = 2;
  await setVisibility(page, true);
  await page.waitForTimeout(300);
  const whileHidden = [];
  for (let i = 0; i < 5; ++i) {
    whileHidden.push(await page.evaluate(() => window.jmLoudest()));
    await page.waitForTimeout((away * 1000 - 300) / 5);
  }
  await setVisibility(page, false);
  await audible(page);
  // The play button slides in after the answer: give it the desktop's two seconds.
  await page.waitForTimeout(2000);
  const secondWall = await tapAt(where.play);
  await page.waitForFunction(
    () => window.jm.trace.some((e) => e.ev === 'tap' && e.object === 'play'),
    null,
    {
      timeout: 5_000,
    },
  );

  assert.deepEqual(
    whileHidden.filter((v) => v > 1e-4),
    [],
    'sound played while the page was hidden',
  );
  const taps = await page.evaluate(() => window.jm.trace.filter((e) => e.ev === 'tap'));
  assert.deepEqual(
    taps.map((e) => e.object),
    ['privacyno', 'play'],
  );
  const gameSeconds = taps[1].t - taps[0].t;
  const wallSeconds = secondWall - firstWall;
  // Away for two seconds: the game saw at most a few frames of them.
  assert.ok(
    gameSeconds < wallSeconds - away + 0.3,
    `${gameSeconds.toFixed(2)} s of game time passed in ${wallSeconds.toFixed(2)} s, ${away} s of them hidden`,
  );
  // Shown again, it went on: two seconds of waiting passed between the return and the tap (a
  // busy machine's slow frames may clamp some of them).
  assert.ok(gameSeconds > 1, `game time did not go on: ${gameSeconds.toFixed(2)} s`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('sound the phone stopped while the page was in view comes back on the next touch', async () => {
  const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
  const errors = watchConsole(page);
  await page.addInitScript(listenToTheSpeakers);
  await page.goto(`${server.url}?scene=MainMenu&trace`);
  await page.waitForFunction(() => window.jm?.frames > 30);
  await page.mouse.click(where.privacyno.x, where.privacyno.y);
  await audible(page);
  // A call or an alarm stops the page's sound while it stays in view (iOS calls the context
  // "interrupted" then) and lets only a touch start it again. Nothing outside the page can do
  // that to Chromium's context, so the test stops it as the phone would.
  await page.evaluate(() => window.jmAudio.context.suspend());
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.jmLoudest()), 0, 'sound played on while stopped');
  // A touch where the menu has nothing to press.
  await page.mouse.click(8, 8);
  await audible(page);
  assert.equal(await page.evaluate(() => window.jmAudio.context.state), 'running');
  assert.deepEqual(errors, []);
  await page.close();
});
