// After one visit the site needs no network: a whole round plays from the offline worker.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { play, requireSite, scenes, watchConsole } from './lib/site.mjs';

let browser, server;
before(async () => {
  server = await serve(requireSite());
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the site installs, and a whole round plays with the network off after the first visit', async () => {
  const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
  const page = await context.newPage();
  const errors = watchConsole(page);
  await page.goto(`${server.url}?mute`);
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null, {
    timeout: 20_000,
  });
  // The first visit ends when its page has fetched what it wanted, as a player's would.
  await page.waitForLoadState('networkidle');
  // What the browser itself says before it offers to put the game on the home screen.
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest reads cleanly');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // The test's browser context is a private one, which no site can install from.
  const ofTheSite = installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
  assert.deepEqual(ofTheSite, [], 'the site can be installed');
  await context.setOffline(true);
  const asked = server.requests.length;
  const run = await play(page, server.url, 'autoplay&trace&speed=8&mute', { timeout: 90_000 });
  assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
  assert.deepEqual(scenes(run.trace), ['Splash', 'MainMenu', 'SelectionScene', 'CuttingScene', 'Juicemaking', 'Topping', 'MainMenu']);
  // The browser may still ask for sw.js itself, to look for a new version.
  assert.deepEqual(server.requests.slice(asked).filter((p) => p !== '/sw.js'), [], 'the game asked the server');
  assert.deepEqual(errors, []);
  await context.close();
});
