// After one visit the site needs no network: a whole round plays from the offline worker, the
// visit cost each file once, and a cache the browser lost comes back on the next visit.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { play, requireSite, roundScenes, scenes, watchConsole } from './lib/site.mjs';

const worker = readFileSync(join(requireSite(), 'sw.js'), 'utf8');
// Of the two builds of the game's code, the worker keeps the one the page runs: in Chromium, the
// one with the browser's own exceptions.
const listed = JSON.parse(worker.slice(worker.indexOf('['), worker.indexOf('];') + 1));
// Of the languages' catalogues, policy pages, manifests and fonts, and the reader of the page's
// words, it keeps those of the language a page used: for an English page, English's catalogue,
// policy and manifest (the ones without a code in their names) and the rounded font.
const perLanguage = (f) =>
  f === 'js/words.js' ||
  f.startsWith('lang/') ||
  f.startsWith('fonts/') ||
  /^(privacy(-.+)?\.html|manifest(-.+)?\.webmanifest)$/.test(f);
const english = [
  'fonts/ComicNeueUnkerned-Bold.otf',
  'lang/en.mo',
  'manifest.webmanifest',
  'privacy.html',
];
const german = [
  'fonts/ComicNeueUnkerned-Bold.otf',
  'js/words.js',
  'lang/de.mo',
  'manifest-de.webmanifest',
  'privacy-de.html',
];
const keptFor = (own) =>
  listed.filter((f) => !f.startsWith('juicemaker-compat.') && (!perLanguage(f) || own.includes(f)));
const kept = keptFor(english);

const controlled = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', null, {
    timeout: 30_000,
  });

// The site's caches as the page sees them: how many files each holds.
const cacheSizes = (page) =>
  page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('jm-'));
    return Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
  });

// The caches' sizes once the site has one cache of n files, or when `ms` have passed. Polled
// from here: a page function's promise would count as a truthy answer to waitForFunction.
async function oneCacheOf(page, n, ms = 30_000) {
  const end = Date.now() + ms;
  let sizes = await cacheSizes(page);
  while (!(sizes.length === 1 && sizes[0] === n) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 200));
    sizes = await cacheSizes(page);
  }
  return sizes;
}

async function quiet(server, ms) {
  for (let still = 0; still < ms;) {
    const before = server.answered.length;
    await new Promise((r) => setTimeout(r, 250));
    still = server.answered.length === before ? still + 250 : 0;
  }
}

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

test('the site installs, and a whole round plays with the network off after the first visit', async () => {
  const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
  const page = await context.newPage();
  const errors = watchConsole(page);
  await page.goto(`${server.url}?mute`);
  await page.waitForFunction(
    () => navigator.serviceWorker.controller?.state === 'activated',
    null,
    {
      timeout: 20_000,
    },
  );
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
  assert.deepEqual(scenes(run.trace), roundScenes);
  // The browser may still ask for sw.js itself, to look for a new version.
  assert.deepEqual(
    server.requests.slice(asked).filter((p) => p !== '/sw.js'),
    [],
    'the game asked the server',
  );
  assert.deepEqual(errors, []);
  await context.close();
});

// At the site's own address, and at one with a query (a language asked for, a link with a
// campaign's tag): the browser keeps the page under the address it was opened at.
for (const { query, language, own } of [
  { query: '', language: 'English', own: english },
  { query: '?lang=de', language: 'German', own: german },
]) {
  test(`a first visit at "/${query}" gets each file from the server once, and the worker keeps every one of them and ${language}'s own`, async (t) => {
    const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
    const page = await context.newPage();
    const from = server.answered.length;
    await page.goto(`${server.url}${query}`);
    await controlled(page);
    await quiet(server, 2000);
    const answers = server.answered.slice(from);
    const sent = answers.filter((a) => a.status === 200 && a.file).map((a) => a.file);
    t.diagnostic(`${answers.length} requests, ${sent.length} files sent`);
    assert.deepEqual(
      sent.filter((f, i) => sent.indexOf(f) !== i),
      [],
      'files sent twice',
    );
    assert.deepEqual(
      answers.filter((a) => a.status !== 200),
      [],
    );
    const kept = keptFor(own);
    assert.deepEqual(
      kept.filter((f) => !sent.includes(f)),
      [],
      'kept files that never came from the server',
    );
    assert.deepEqual(sent.filter(perLanguage).sort(), own, "another language's files were fetched");
    assert.deepEqual(
      sent.filter((f) => f.startsWith('icons/')),
      ['icons/icon-192.png'],
      "of the icons, only the tab's is needed offline",
    );
    assert.deepEqual(await cacheSizes(page), [kept.length]);
    await context.close();
  });
}

test("a page that changes its language keeps that language's catalogue, policy and manifest offline", async () => {
  const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
  const page = await context.newPage();
  await page.goto(`${server.url}?mute`);
  await controlled(page);
  // What the page fetches when a grown-up picks French in the corner.
  await page.evaluate(() => fetch('lang/fr.mo').then((r) => r.arrayBuffer()));
  const french = ['lang/fr.mo', 'manifest-fr.webmanifest', 'privacy-fr.html'];
  const missing = () =>
    page.evaluate(async (files) => {
      const names = (await caches.keys()).filter((n) => n.startsWith('jm-'));
      const cache = await caches.open(names[0]);
      const kept = await Promise.all(files.map((f) => cache.match(new URL(f, location.href))));
      return files.filter((f, i) => !kept[i]);
    }, french);
  let left = await missing();
  for (const end = Date.now() + 10_000; left.length && Date.now() < end; left = await missing())
    await new Promise((r) => setTimeout(r, 100));
  assert.deepEqual(left, [], 'not kept');
  await context.close();
});

test('a worker registered without the name of a build, as a page of an older version does, keeps both builds', async () => {
  const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
  const page = await context.newPage();
  // The policy page registers no worker of its own.
  await page.goto(`${server.url}privacy.html`);
  await page.evaluate(() => navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }));
  // Both builds and every file that belongs to no language.
  const want = listed.filter((f) => !perLanguage(f)).length;
  assert.deepEqual(await oneCacheOf(page, want), [want]);
  assert.ok(listed.includes('juicemaker-compat.wasm') && listed.includes('juicemaker.wasm'));
  await context.close();
});

test("after the worker's cache is deleted mid-round, the next online visit refills it, and the round then plays offline", async () => {
  const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
  const page = await context.newPage();
  await page.goto(`${server.url}?mute`);
  await controlled(page);
  assert.deepEqual(
    await oneCacheOf(page, kept.length),
    [kept.length],
    'caches after the first visit',
  );

  await page.goto(`${server.url}?autoplay&speed=8&mute`);
  await page.waitForFunction(() => window.jm.frames > 60);
  await page.evaluate(async () => Promise.all((await caches.keys()).map((n) => caches.delete(n))));
  const round = await page.waitForFunction(
    () => window.jm.status !== 'running' && window.jm.status,
    null,
    {
      timeout: 90_000,
    },
  );
  assert.equal(await round.jsonValue(), 'done', 'the round goes on from the network');

  await page.goto(`${server.url}?mute`);
  assert.deepEqual(await oneCacheOf(page, kept.length), [kept.length], 'caches after the visit');

  await context.setOffline(true);
  const run = await play(page, server.url, 'autoplay&trace&speed=8&mute', { timeout: 90_000 });
  assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
  assert.equal(scenes(run.trace).at(-1), 'MainMenu');
  await context.close();
});
