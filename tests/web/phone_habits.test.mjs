// What a phone's browser expects of a game played full screen: the page tells the home screen
// its name and icon, and the game stays clear of the notch, the rounded corners and the home bar.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { decode } from './lib/pixels.mjs';
import { requireSite, watchConsole } from './lib/site.mjs';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

const metaOf = (html, name) => new RegExp(`<meta name="${name}" content="([^"]*)"`).exec(html)?.[1];

test('the page names itself and its icon for an iPhone home screen, and draws under the status bar', () => {
  const site = requireSite();
  const html = readFileSync(join(site, 'index.html'), 'utf8');
  const title = metaOf(html, 'apple-mobile-web-app-title');
  // A longer name is cut short under the icon.
  assert.ok(title && title.length <= 12, `home-screen title: ${title}`);
  assert.equal(metaOf(html, 'apple-mobile-web-app-capable'), 'yes');
  assert.equal(metaOf(html, 'apple-mobile-web-app-status-bar-style'), 'black-translucent');
  assert.match(metaOf(html, 'viewport'), /viewport-fit=cover/);
  const icon = /<link rel="apple-touch-icon" href="([^"]+)">/.exec(html)?.[1];
  assert.ok(icon, 'no apple-touch-icon');
  const png = decode(readFileSync(join(site, icon)));
  assert.equal(png.width, png.height);
  assert.ok(png.width >= 180, `${icon} is ${png.width} px; iOS asks for 180`);
  // iOS fills what is transparent with black.
  let transparent = 0;
  for (let i = 3; i < png.data.length; i += 4) if (png.data[i] < 255) ++transparent;
  assert.equal(transparent, 0, `${icon} has ${transparent} pixels that are not opaque`);
});

test('on a phone with a notch and a home bar the game is fitted inside the safe area, and taps still land', async () => {
  // An iPhone held sideways: its notch on the left, rounded corners both sides, the home bar
  // below. Wide enough that the bars alone would leave the game under the notch.
  const screen = { width: 780, height: 390 };
  const insets = { top: 0, left: 59, right: 59, bottom: 21 };
  const where = await positions('MainMenu', 'wait 0.5\ndump privacyno\n');
  const context = await browser.newContext({
    viewport: screen,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const errors = watchConsole(page);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.goto(`${server.url}?scene=MainMenu&trace&mute`);
  await page.waitForFunction(() => window.jm?.frames > 40);
  await page.waitForFunction(() => window.jmCanvas.settled());
  const game = await page.evaluate(() => {
    const r = window.jmCanvas.viewport().rect,
      k = window.devicePixelRatio;
    return { left: r.x / k, top: r.y / k, right: (r.x + r.w) / k, bottom: (r.y + r.h) / k };
  });
  assert.ok(
    game.left >= insets.left - 0.5 && game.right <= screen.width - insets.right + 0.5,
    JSON.stringify(game),
  );
  assert.ok(
    game.top >= insets.top - 0.5 && game.bottom <= screen.height - insets.bottom + 0.5,
    JSON.stringify(game),
  );
  // The bars reach under the notch with the kitchen, mirrored at the game's edge, not the
  // page's black or one flat colour.
  const shot = decode(await page.screenshot({ scale: 'css' }));
  const pixel = (x, y) =>
    Array.from(shot.data.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3));
  // The game's edge falls between screen pixels: the mirror image may be a pixel off.
  const mirrored = (x, y) =>
    [-1, 0, 1].flatMap((dx) =>
      [-1, 0, 1].map((dy) => pixel(Math.round(2 * game.left - x - 1) + dx, y + dy)),
    );
  const close = (a, bs) => bs.some((b) => a.every((v, i) => Math.abs(v - b[i]) <= 40));
  const band = [];
  // Rows above the privacy shield, which is the game's own and is not mirrored.
  for (let y = 10; y < 280; y += 20) {
    band.push(pixel(5, y).join());
    assert.ok(
      close(pixel(5, y), mirrored(5, y)),
      `at y ${y}: ${pixel(5, y)} against ${mirrored(5, y).join(' ')}`,
    );
    assert.notDeepEqual(pixel(5, y), [0, 0, 0]);
  }
  assert.ok(
    new Set(band).size > 3,
    `the band is drawn, not filled: ${[...new Set(band)].join(' ')}`,
  );
  // A finger on the answer still presses it, through the fit inside the insets.
  const at = await page.evaluate(
    ([x, y]) => window.jmScreen.toPage(x, y),
    [where.privacyno.x, where.privacyno.y],
  );
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction(
    () => window.jm.trace.some((e) => e.ev === 'tap' && e.object === 'privacyno'),
    null,
    {
      timeout: 5_000,
    },
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test('a phone held upright is asked, with a picture, to be turned; held sideways it plays', async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  const errors = watchConsole(page);
  await page.goto(`${server.url}?scene=MainMenu&mute`);
  await page.waitForFunction(() => window.jm?.frames > 5);
  const turn = page.locator('#jm-turn');
  await turn.waitFor({ state: 'visible' });
  // The picture itself arrives, not just its frame.
  await page.waitForFunction(
    () => {
      const img = document.querySelector('#jm-turn img');
      return img.complete && img.naturalWidth > 0;
    },
    null,
    { timeout: 10_000 },
  );
  await page.setViewportSize({ width: 844, height: 390 });
  await turn.waitFor({ state: 'hidden' });
  assert.equal(await page.evaluate(() => window.jm.status), 'running');
  assert.deepEqual(errors, []);
  await context.close();
});
