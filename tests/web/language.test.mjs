// The page in the browser's own language: a browser set to Arabic or Japanese gets the game in
// it, the page says so (<html lang>, and dir for Arabic), the trace names where the choice came
// from, the gate asks in that language, and of the languages' catalogues only the chosen one is
// downloaded. ?lang= picks another for one visit.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { siteDir, translated, watchConsole } from './lib/site.mjs';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

let browser, server, where, whereArabic;
const screen = { width: 1334, height: 750 };

before(async () => {
  ({ browser, server } = await siteInChromium());
  where = await positions('MainMenu', 'wait 3.5\ndump privacyyes\n');
  // Arabic's privacy question reads from the right, its "yes" where English has "no".
  whereArabic = await positions('MainMenu', 'wait 3.5\ndump privacyyes\n', ['--lang', 'ar']);
});
after(() => closeSiteAndBrowser({ browser, server }));

// A first visit with the browser in `locale`: the page up to the gate that the privacy
// question's "yes" puts up, and every catalogue the page asked the host for.
async function visit(locale, query = '') {
  const context = await browser.newContext({ viewport: screen, locale });
  const page = await context.newPage();
  const errors = watchConsole(page);
  const catalogues = [];
  page.on('request', (r) => {
    const path = new URL(r.url()).pathname;
    if (path.includes('/lang/')) catalogues.push(path.slice(path.indexOf('/lang/') + 1));
  });
  await page.goto(`${server.url}?scene=MainMenu&trace&mute${query}`);
  await page.waitForFunction(() => window.jm && window.jm.frames > 200, null, { polling: 100 });
  const yes = locale === 'ar' ? whereArabic.privacyyes : where.privacyyes;
  await page.mouse.click(yes.x, yes.y);
  await page.waitForFunction(() => window.jm.trace.some((e) => e.ev === 'gate'), null, {
    timeout: 10_000,
    polling: 50,
  });
  const seen = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    dir: document.documentElement.dir,
    chosen: window.jm.trace.filter((e) => e.ev === 'language'),
    question: window.jm.trace.find((e) => e.ev === 'gate').question,
    title: document.title,
    again: document.querySelector('#jm-again span.jm-if-retry').textContent,
    manifest: document.querySelector('link[rel=manifest]').getAttribute('href'),
  }));
  seen.manifestLang = (
    await (await page.request.get(new URL(seen.manifest, page.url()).href)).json()
  ).lang;
  await context.close();
  return { ...seen, catalogues, errors };
}

const cases = [
  { locale: 'ar', lang: 'ar', dir: 'rtl', from: 'navigator' },
  { locale: 'ja-JP', lang: 'ja', dir: 'ltr', from: 'navigator' },
  { locale: 'ja-JP', query: '&lang=de', lang: 'de', dir: 'ltr', from: 'option' },
];
for (const c of cases) {
  test(`a browser in ${c.locale}${c.query ?? ''} plays in ${c.lang}`, async () => {
    const seen = await visit(c.locale, c.query);
    assert.deepEqual(seen.errors, []);
    assert.equal(seen.lang, c.lang);
    assert.equal(seen.dir, c.dir);
    assert.deepEqual(
      seen.chosen.map(({ chosen, from }) => ({ chosen, from })),
      [{ chosen: c.lang, from: c.from }],
    );
    assert.deepEqual(seen.catalogues, [`lang/${c.lang}.mo`], 'only its own catalogue');
    // The numbers the English page would ask for, in the language's own words.
    assert.doesNotMatch(seen.question, /Tap|four|nine/, seen.question);
    if (c.lang !== 'de') assert.doesNotMatch(seen.question, /[A-Za-z]/, seen.question);
    // The page's own words too: its title, and its message should the game stop.
    assert.notEqual(seen.title, 'Juice Maker');
    assert.ok(seen.title.trim());
    assert.notEqual(seen.again, 'Try again');
    assert.ok(seen.again.trim());
    assert.equal(seen.manifest, `manifest-${c.lang}.webmanifest`, 'the home-screen entry in it');
    assert.equal(seen.manifestLang, c.lang);
  });
}

// The grown-ups' stored choice comes before the browser's, on the page and in the game alike:
// the page fetches its catalogue, and the game takes the page's answer and those same bytes.
test("a language chosen in the corner before outlasts the browser's, for the page and the game", async () => {
  const table = /<script id="jm-languages"[^>]*>([^<]*)</.exec(
    readFileSync(join(siteDir, 'index.html'), 'utf8'),
  )[1];
  const stored = JSON.parse(table).codes.indexOf('ja');
  const context = await browser.newContext({ viewport: screen, locale: 'de-DE' });
  await context.addInitScript(
    (i) => localStorage.setItem('juicemaker.language', String(i)),
    stored,
  );
  const page = await context.newPage();
  const errors = watchConsole(page);
  const catalogues = [];
  page.on('request', (r) => {
    if (r.url().includes('/lang/')) catalogues.push(new URL(r.url()).pathname);
  });
  await page.goto(`${server.url}?scene=MainMenu&trace&mute`);
  await page.waitForFunction(() => window.jm && window.jm.trace.some((e) => e.ev === 'language'));
  const seen = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    chosen: window.jm.trace.filter((e) => e.ev === 'language'),
  }));
  assert.deepEqual(
    seen.chosen.map(({ chosen, from }) => ({ chosen, from })),
    [{ chosen: 'ja', from: 'stored' }],
  );
  assert.equal(seen.lang, 'ja');
  assert.deepEqual(catalogues, ['/lang/ja.mo'], 'fetched once, for the page and the game');
  assert.deepEqual(errors, []);
  await context.close();
});

test('an English browser keeps the English page and question', async () => {
  const seen = await visit('en-US');
  assert.deepEqual(seen.errors, []);
  assert.equal(seen.lang, 'en');
  const word = '(one|two|three|four|five|six|seven|eight|nine)';
  assert.match(seen.question, new RegExp(`^Tap ${word}, ${word}, ${word}, ${word}$`));
  assert.deepEqual(seen.catalogues, ['lang/en.mo']);
  assert.deepEqual(
    [seen.title, seen.again, seen.manifest],
    ['Juice Maker', 'Try again', 'manifest.webmanifest'],
  );
});

// The offline worker keeps the catalogue the page used and no other: the server is asked for
// one catalogue in all, and the game speaks German again with no network.
test('the offline worker keeps the chosen catalogue only, and plays in it offline', async () => {
  const context = await browser.newContext({ viewport: screen, locale: 'ja-JP' });
  const page = await context.newPage();
  const errors = watchConsole(page);
  const from = server.requests.length;
  await page.goto(`${server.url}?lang=de&trace&mute`);
  await page.waitForFunction(
    () => navigator.serviceWorker.controller?.state === 'activated',
    null,
    {
      timeout: 60_000,
    },
  );
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const files = [];
    for (const n of names) for (const r of await (await caches.open(n)).keys()) files.push(r.url);
    return files.filter((u) => u.includes('/lang/')).map((u) => u.slice(u.indexOf('/lang/') + 1));
  });
  assert.deepEqual(kept, ['lang/de.mo']);
  const asked = server.requests.slice(from).filter((p) => p.includes('/lang/'));
  assert.deepEqual([...new Set(asked)], ['/lang/de.mo'], 'no other language was downloaded');

  await context.setOffline(true);
  await page.goto(`${server.url}?lang=de&trace&mute`);
  await page.waitForFunction(() => window.jm && window.jm.frames > 5, null, { polling: 100 });
  const offline = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    logs: window.jm.trace.filter((e) => e.ev === 'log').map((e) => e.line),
  }));
  assert.equal(offline.lang, 'de');
  assert.deepEqual(
    offline.logs.filter((l) => l.includes('lang/')),
    [],
    'its words came from the worker',
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test('an unknown ?lang= is refused with the list of codes, like any bad option', async () => {
  const context = await browser.newContext({ viewport: screen });
  const page = await context.newPage();
  await page.goto(`${server.url}?lang=xx`);
  await page.waitForFunction(() => window.jm && window.jm.status === 'error', null, {
    timeout: 30_000,
  });
  const { exitCode, error } = await page.evaluate(() => window.jm);
  assert.equal(exitCode, 2);
  assert.match(error, /--lang xx: not a language of the game; the codes are en, es, pt-BR/);
  assert.equal(await page.locator('#jm-failed').isVisible(), true, 'the page says what went wrong');
  await context.close();
});

// The message page of a refused address follows the language too, even when the words arrive
// after the message is up, and what the game said stays as it said it, spaces and all.
test('a refused address on a German page says so in German, naming what it refused as the game wrote it', async () => {
  const context = await browser.newContext({ viewport: screen });
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/lang/de.mo', async (route) => {
    await held;
    await route.continue();
  });
  const scene = 'Its  sister.scene';
  await page.goto(`${server.url}?lang=de&scene=${encodeURIComponent(scene)}`);
  await page.waitForFunction(() => document.getElementById('jm-why').textContent !== '', null, {
    timeout: 30_000,
  });
  // The page says its language and direction at once; its words follow their catalogue.
  assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.title]), [
    'de',
    'Juice Maker',
  ]);
  release();
  await page.waitForFunction((t) => document.title === t, translated('de', 'Juice Maker'), {
    timeout: 10_000,
  });
  const seen = await page.evaluate(() => ({
    play: document.querySelector('#jm-again span.jm-if-refused').textContent,
    refused: document.querySelector('#jm-failed p.jm-if-refused').textContent,
    why: document.getElementById('jm-why').textContent,
    error: window.jm.error,
  }));
  assert.equal(seen.why, seen.error);
  assert.ok(seen.why.includes(`"${scene}"`), seen.why);
  assert.equal(seen.play, translated('de', 'Play'));
  assert.equal(
    seen.refused,
    translated(
      'de',
      'This page address asks for something the game cannot do. Play opens the game without it.',
    ),
  );
  await context.close();
});
