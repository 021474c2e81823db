// A finger on a phone held sideways: real touch events through the browser, the letterbox
// and the game's own pointer route, from the privacy question to a fruit in the bowl; then
// the answer is still known after a reload.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { eventsOf, watchConsole } from './lib/site.mjs';

let browser, server, context, page, errors, cdp, where;

// Fixed steps (speed=1) so that "n frames later" is the same moment as on the desktop,
// where the places of things are looked up.
const address = 'scene=MainMenu&trace&speed=1';

before(async () => {
  ({ browser, server } = await siteInChromium());
  // Where things are when the finger reaches them, asked of the desktop game at the same
  // frames: the answers follow the scene files.
  where = await positions(
    'MainMenu',
    'wait 0.5\ndump privacyno\ntap privacyno\nwait 1.5\ndump play\ntap play\nwait 1\ndump banana\ndump bowlbanana\n',
  );
  context = await browser.newContext({
    viewport: { width: 844, height: 390 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  page = await context.newPage();
  errors = watchConsole(page);
  cdp = await context.newCDPSession(page);
});
after(() => closeSiteAndBrowser({ browser, server }));

// Canvas pixels to page pixels through the letterbox, as the page lays itself out now.
const onPage = ({ x, y }) => page.evaluate(([x, y]) => window.jmScreen.toPage(x, y), [x, y]);

const frames = () => page.evaluate(() => window.jm.frames);
const untilFrame = (n) => page.waitForFunction((n) => window.jm.frames >= n, n, { polling: 'raf' });
const trace = () => page.evaluate(() => window.jm.trace);
const until = (test) =>
  page.waitForFunction(`window.jm.trace.some(${test})`, null, { timeout: 10_000, polling: 50 });

async function touchDrag(from, to, steps = 12) {
  const a = await onPage(from),
    b = await onPage(to);
  const touch = (type, p) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints:
        type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }],
    });
  await touch('touchStart', a);
  for (let i = 1; i <= steps; ++i) {
    const start = await frames();
    await touch('touchMove', {
      x: a.x + ((b.x - a.x) * i) / steps,
      y: a.y + ((b.y - a.y) * i) / steps,
    });
    await untilFrame(start + 1);
  }
  await untilFrame((await frames()) + 2);
  await touch('touchEnd', b);
}

describe('touch', () => {
  test('taps on the privacy answer and the play button reach the fruit selection', async () => {
    await page.goto(`${server.url}?${address}`);
    await until((e) => e.ev === 'prefs' && e.key === 'privacy' && e.read === 0);
    await untilFrame(30);
    const tap = await onPage(where.privacyno);
    await page.touchscreen.tap(tap.x, tap.y);
    await until((e) => e.ev === 'prefs' && e.key === 'privacy' && e.value === 1);
    const answered = (await trace()).find((e) => e.ev === 'tap' && e.object === 'privacyno');
    assert.ok(answered, 'the privacy answer heard the tap');
    // The play button slides in after the answer; the desktop looked at it 1.5 s later.
    await untilFrame(answered.frame + 90);
    const play = await onPage(where.play);
    await page.touchscreen.tap(play.x, play.y);
    await until((e) => e.ev === 'scene' && e.name === 'SelectionScene');
    const t = await trace();
    assert.deepEqual(
      eventsOf(t, 'tap').map((e) => e.object),
      ['privacyno', 'play'],
    );
    assert.deepEqual(eventsOf(t, 'robot'), [], 'no robot took part');
  });

  test('a fruit dragged by a finger lands in the bowl', async () => {
    const shown = (await trace()).find((e) => e.ev === 'scene' && e.name === 'SelectionScene');
    await untilFrame(shown.frame + 60);
    await touchDrag(where.banana, where.bowlbanana);
    await until((e) => e.ev === 'state' && e.field === 'otheritemcount' && e.value === 1);
    const t = await trace();
    assert.ok(
      eventsOf(t, 'contact').some((e) => e.item === 'banana' && e.target === 'bowlbanana'),
      'the banana touched the bowl',
    );
    assert.ok(eventsOf(t, 'press').some((e) => e.object === 'banana'));
  });

  test('the stored privacy answer survives a reload, and nothing logged an error', async () => {
    await page.reload();
    await until((e) => e.ev === 'prefs' && e.key === 'privacy' && 'read' in e);
    const read = eventsOf(await trace(), 'prefs').find((e) => 'read' in e);
    assert.equal(read.read, 1);
    assert.deepEqual(errors, []);
  });
});
