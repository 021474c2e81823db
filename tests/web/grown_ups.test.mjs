// The grown-ups' gate and corner in the page, by touch and by mouse: a child's tap on a way out
// opens no tab; a grown-up who reads the question gets into the corner, whose switches are in
// the browser's storage and still there after a reload; its policy link opens the site's own
// policy page, which is one of the files the offline worker keeps.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { closeSiteAndBrowser, setPageHidden, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { siteDir, translated, watchConsole } from './lib/site.mjs';

let browser, server, where;
// The canvas's own size, so that canvas pixels are page pixels.
const screen = { width: 1334, height: 750 };
const words = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];

before(async () => {
  ({ browser, server } = await siteInChromium());
  where = await positions('MainMenu', 'wait 0.5\ndump grownupscorner\ndump rateus\n');
});
after(() => closeSiteAndBrowser({ browser, server }));

// A page of the game on the main menu, on a device where the privacy question was answered.
async function menu(context) {
  const page = await context.newPage();
  const errors = watchConsole(page);
  await page.goto(`${server.url}?scene=MainMenu&trace&mute`);
  await page.waitForFunction(() => window.jm && window.jm.frames > 80, null, { polling: 100 });
  return { page, errors };
}

async function freshDevice(options = {}) {
  const context = await browser.newContext({ viewport: screen, ...options });
  // The question was answered on an earlier visit.
  await context.addInitScript(() => {
    if (!localStorage.getItem('juicemaker.privacy'))
      localStorage.setItem('juicemaker.privacy', '1');
  });
  return context;
}

const lastOf = (page, ev) =>
  page.evaluate((ev) => window.jm.trace.filter((e) => e.ev === ev).at(-1) ?? null, ev);
const frames = async (page, n = 4) => {
  const start = await page.evaluate(() => window.jm.frames);
  await page.waitForFunction((n) => window.jm.frames >= n, start + n, { polling: 'raf' });
};

// A tap on a point of the game (canvas pixels), wherever the screen shows that point.
async function tap(page, at, touch) {
  const { x, y } = await page.evaluate(([x, y]) => window.jmScreen.toPage(x, y), [at.x, at.y]);
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await frames(page);
}

// Reads the card's question and taps the numbers it asks for, as a grown-up does.
async function answer(page, touch) {
  const shown = await lastOf(page, 'gate');
  assert.equal(shown?.action, 'shown', JSON.stringify(shown));
  const digits = shown.question
    .replace('Tap ', '')
    .split(', ')
    .map((w) => words.indexOf(w) + 1);
  assert.equal(digits.length, 4, shown.question);
  for (const d of digits)
    await tap(page, { x: shown.keys[d - 1][0], y: shown.keys[d - 1][1] }, touch);
}

for (const touch of [true, false]) {
  test(`by ${touch ? 'touch' : 'mouse'}: a child's tap opens nothing, a grown-up gets in`, async () => {
    const context = await freshDevice(touch ? { hasTouch: true, isMobile: true } : {});
    const { page, errors } = await menu(context);
    const tabs = [];
    context.on('page', (p) => tabs.push(p));

    await tap(page, where.rateus, touch);
    assert.equal((await lastOf(page, 'gate'))?.for, 'rate us');
    await tap(page, { x: 30, y: 700 }, touch); // beside the card
    const left = await lastOf(page, 'gate');
    assert.deepEqual([left.action, left.reason], ['failed', 'tap outside']);

    await tap(page, where.grownupscorner, touch);
    await answer(page, touch);
    assert.equal((await lastOf(page, 'gate')).action, 'passed');
    const corner = await lastOf(page, 'corner');
    assert.equal(corner?.action, 'shown');
    assert.deepEqual(
      corner.rows.map((r) => [r.row, r.on ?? r.choice]),
      [
        ['music', true],
        ['sounds', true],
        ['hand', true],
        ['switch', 'Off'],
        ['switchspeed', false],
        ['tapdrink', false],
        ['language', 'English'],
        ['privacy policy', undefined],
      ],
    );
    assert.equal(tabs.length, 0, 'no tab opened before the policy link');
    assert.deepEqual(
      await page.evaluate(() => window.jm.trace.filter((e) => e.ev === 'open_url')),
      [],
    );
    assert.deepEqual(errors, []);
    await context.close();
  });
}

for (const play of ['plain', 'switch']) {
  test(`on a phone in ${play} play, a card left up while the page was away and turned upright and back still lets a grown-up in`, async () => {
    const context = await freshDevice({
      viewport: { width: 844, height: 390 },
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    const page = await context.newPage();
    const errors = watchConsole(page);
    await page.goto(`${server.url}?scene=MainMenu&trace&mute${play === 'switch' ? '&switch' : ''}`);
    await page.waitForFunction(() => window.jm && window.jm.frames > 80, null, { polling: 100 });
    await tap(page, where.grownupscorner, true);
    assert.equal((await lastOf(page, 'gate'))?.action, 'shown');

    await setPageHidden(page, true);
    await page.waitForTimeout(3000);
    await setPageHidden(page, false);
    // Held upright, a child taps the picture that asks to turn the phone, and turns it back.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.locator('#jm-turn').waitFor({ state: 'visible' });
    for (const [x, y] of [
      [195, 422],
      [100, 300],
      [300, 700],
    ])
      await page.touchscreen.tap(x, y);
    await page.setViewportSize({ width: 844, height: 390 });
    await page.locator('#jm-turn').waitFor({ state: 'hidden' });
    await page.waitForFunction(
      () => window.jmCanvas.backing().width > window.jmCanvas.backing().height,
    );
    await frames(page);

    // The card is still up: the grown-up's tap on the gear beside it puts it away, the next one
    // asks a new question, whose keys are where the card now shows them.
    assert.equal(
      (await lastOf(page, 'gate'))?.action,
      'shown',
      "the child's taps reached the card",
    );
    await tap(page, where.grownupscorner, true);
    assert.deepEqual(await lastOf(page, 'gate').then((g) => [g.action, g.reason]), [
      'failed',
      'tap outside',
    ]);
    await tap(page, where.grownupscorner, true);
    await answer(page, true);
    assert.equal((await lastOf(page, 'gate')).action, 'passed');
    assert.equal((await lastOf(page, 'corner'))?.action, 'shown');
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test("the corner's switches are kept across a reload, and its policy link opens the site's page", async () => {
  const context = await freshDevice({ hasTouch: true });
  let { page, errors } = await menu(context);
  await tap(page, where.grownupscorner, true);
  await answer(page, true);
  const rows = Object.fromEntries((await lastOf(page, 'corner')).rows.map((r) => [r.row, r.at]));
  await tap(page, { x: rows.music[0], y: rows.music[1] }, true);
  await tap(page, { x: rows.hand[0], y: rows.hand[1] }, true);
  assert.deepEqual(
    await page.evaluate(() =>
      ['music', 'sounds', 'hand'].map((k) => localStorage.getItem(`juicemaker.${k}`)),
    ),
    ['0', null, '0'],
  );

  const tab = context.waitForEvent('page');
  await tap(page, { x: rows['privacy policy'][0], y: rows['privacy policy'][1] }, true);
  const policy = await tab;
  await policy.waitForLoadState();
  assert.equal(new URL(policy.url()).pathname, '/privacy.html');
  assert.match(await policy.textContent('h1'), /privacy policy/);
  assert.match(await policy.textContent('body'), /sends\s+nothing/);
  await policy.close();
  assert.deepEqual(errors, []);

  await page.reload();
  await page.waitForFunction(() => window.jm && window.jm.frames > 80, null, { polling: 100 });
  await tap(page, where.grownupscorner, true);
  await answer(page, true);
  const again = await lastOf(page, 'corner');
  assert.deepEqual(
    again.rows.slice(0, 3).map((r) => [r.row, r.on]),
    [
      ['music', false],
      ['sounds', true],
      ['hand', false],
    ],
  );
  await context.close();
});

// The card of languages costs nothing until it opens: then the page fetches the small fonts of
// the names it shows in other scripts, the offline worker keeps them, and a tap on 日本語 turns
// the game Japanese, stored for the next visit, and the page's own words with it (its title,
// its message page), from the one catalogue the game fetches for both.
test("the card of languages fetches its names' fonts when it opens, and a tap on 日本語 speaks Japanese", async () => {
  const context = await freshDevice({ hasTouch: true });
  const { page, errors } = await menu(context);
  const names = new Set();
  const words = [];
  page.on('request', (r) => {
    const path = new URL(r.url()).pathname;
    if (path.includes('/fonts/names/')) names.add(path.slice(path.indexOf('/fonts/') + 1));
    if (/\/(lang\/|js\/words\.js)/.test(path)) words.push(path.slice(1));
  });
  await page.waitForFunction(
    () => navigator.serviceWorker.controller?.state === 'activated',
    null,
    {
      timeout: 60_000,
    },
  );
  await tap(page, where.grownupscorner, true);
  await answer(page, true);
  const row = (await lastOf(page, 'corner')).rows.find((r) => r.row === 'language');
  await frames(page, 30);
  assert.deepEqual([...names], [], 'no name font before the card opens');

  await tap(page, { x: row.at[0], y: row.at[1] }, true);
  const card = await lastOf(page, 'corner');
  assert.equal(card.action, 'languages shown');
  assert.equal(card.shown, 'en');
  // The languages the rounded font does not write are named in their own small fonts.
  const own = [
    'ar',
    'el',
    'he',
    'hi',
    'ja',
    'ko',
    'ro',
    'ru',
    'tr',
    'uk',
    'vi',
    'zh-Hans',
    'zh-Hant',
  ];
  const files = JSON.parse(readFileSync(join(siteDir, 'files.json'), 'utf8'));
  const expected = files.filter((f) => own.some((c) => f.startsWith(`fonts/names/${c}.`))).sort();
  assert.equal(expected.length, own.length);
  for (let i = 0; i < 100 && names.size < expected.length; ++i) await frames(page, 5);
  assert.deepEqual([...names].sort(), expected);
  const kept = await page.evaluate(async () => {
    const out = [];
    for (const n of await caches.keys())
      for (const r of await (await caches.open(n)).keys()) out.push(new URL(r.url).pathname);
    return out.filter((p) => p.includes('/fonts/names/')).map((p) => p.slice(p.indexOf('fonts/')));
  });
  assert.deepEqual(kept.sort(), expected, 'kept for offline play');

  const ja = card.languages.find((l) => l.language === 'ja');
  await tap(page, { x: ja.at[0], y: ja.at[1] }, true);
  await page.waitForFunction(() => document.documentElement.lang === 'ja', null, {
    timeout: 10_000,
  });
  const chosen = await lastOf(page, 'language');
  assert.deepEqual([chosen.chosen, chosen.from], ['ja', 'corner']);
  await page.waitForFunction((t) => document.title === t, translated('ja', 'Juice Maker'), {
    timeout: 10_000,
  });
  assert.equal(
    await page.evaluate(() => document.querySelector('#jm-again span.jm-if-retry').textContent),
    translated('ja', 'Try again'),
  );
  assert.deepEqual(words.sort(), ['js/words.js', 'lang/ja.mo'], 'each fetched once');
  assert.equal((await lastOf(page, 'corner')).reason, 'chosen');
  assert.equal(await page.evaluate(() => localStorage.getItem('juicemaker.language')), '19');
  assert.deepEqual(errors, []);
  await context.close();
});

// On a slow network the page keeps showing the corner until the names' fonts are here, while
// the game has the card open: the card takes no tap until a frame with it is on the screen, so a
// grown-up tapping the corner they see chooses no language on a card they cannot see.
test('the card of languages takes no tap while the page still shows the corner', async () => {
  // Without the offline worker, so that the page's own fetches meet the route.
  const context = await freshDevice({ hasTouch: true, serviceWorkers: 'block' });
  let release;
  const held = new Promise((resolve) => (release = resolve));
  let asked = 0;
  await context.route(/\/fonts\/names\//, async (route) => {
    ++asked;
    await held;
    await route.continue();
  });
  const { page, errors } = await menu(context);
  await tap(page, where.grownupscorner, true);
  await answer(page, true);
  const corner = await lastOf(page, 'corner');
  const row = corner.rows.find((r) => r.row === 'language');
  await tap(page, { x: row.at[0], y: row.at[1] }, true);
  const card = await lastOf(page, 'corner');
  assert.equal(card.action, 'languages shown');
  for (let i = 0; i < 50 && asked === 0; ++i) await frames(page, 2);
  assert.ok(asked > 0, 'the names are on their way');
  const painted = () => page.evaluate(() => window.jmCanvas.stats().frames);
  const shownBefore = await painted();
  // Where 日本語 is on the card is the corner's music row, or near it, on the screen.
  const ja = card.languages.find((l) => l.language === 'ja');
  await tap(page, { x: ja.at[0], y: ja.at[1] }, true);
  await tap(page, { x: corner.done[0], y: corner.done[1] }, true);
  await frames(page, 10);
  assert.equal(await painted(), shownBefore, 'the page still shows the corner');
  assert.equal((await lastOf(page, 'corner')).action, 'languages not shown yet');
  assert.equal(await page.evaluate(() => localStorage.getItem('juicemaker.language')), null);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');

  release();
  await page.waitForFunction((n) => window.jmCanvas.stats().frames > n, shownBefore, {
    timeout: 20_000,
  });
  await frames(page, 4);
  await tap(page, { x: ja.at[0], y: ja.at[1] }, true);
  await page.waitForFunction(() => document.documentElement.lang === 'ja', null, {
    timeout: 10_000,
  });
  assert.equal((await lastOf(page, 'corner')).reason, 'chosen');
  assert.deepEqual(errors, []);
  await context.close();
});

// A stored value out of its range, or not a number at all, reads the same for the corner and
// the game: the corner shows what the menu then plays.
test('the corner shows the switch play an odd stored value plays', async () => {
  for (const [stored, choice] of [
    ['-1', 'Off'],
    ['-2147483648', 'Off'],
    ['NaN', 'Off'],
    ['1', 'One switch'],
    ['999', 'Two switches'],
    ['2147483647', 'Two switches'],
  ]) {
    const context = await freshDevice();
    await context.addInitScript((v) => localStorage.setItem('juicemaker.switch', v), stored);
    const { page, errors } = await menu(context);
    const highlighted = await page.evaluate(() => window.jm.trace.some((e) => e.ev === 'switch'));
    assert.equal(highlighted, choice !== 'Off', `${stored}: the menu's highlight`);
    await tap(page, where.grownupscorner, false);
    await answer(page, false);
    const corner = await lastOf(page, 'corner');
    assert.equal(corner.rows.find((r) => r.row === 'switch')?.choice, choice, stored);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test("the gate's rest after a wrong answer outlasts a reload", async () => {
  const context = await freshDevice();
  const { page, errors } = await menu(context);
  await tap(page, where.grownupscorner, false);
  const shown = await lastOf(page, 'gate');
  const first = words.indexOf(shown.question.replace('Tap ', '').split(', ')[0]) + 1;
  const wrong = (first % 9) + 1;
  await tap(page, { x: shown.keys[wrong - 1][0], y: shown.keys[wrong - 1][1] }, false);
  assert.equal((await lastOf(page, 'gate')).reason, 'wrong answer');
  const end = Number(await page.evaluate(() => localStorage.getItem('juicemaker.gaterest')));
  assert.ok(end > 0, 'the end of the rest is stored');

  await page.reload();
  await page.waitForFunction(() => window.jm && window.jm.frames > 80, null, { polling: 100 });
  await tap(page, where.grownupscorner, false);
  const again = await lastOf(page, 'gate');
  assert.equal(again?.action, 'resting', JSON.stringify(again));
  assert.ok(again.seconds_left > 0 && again.seconds_left <= 10, JSON.stringify(again));
  assert.deepEqual(errors, []);
  await context.close();
});

test('the policy page is one of the files the offline worker keeps, and opens offline', async () => {
  const files = JSON.parse(readFileSync(join(siteDir, 'files.json'), 'utf8'));
  assert.ok(files.includes('privacy.html'), 'privacy.html is not in files.json');
  // What a policy page fetches is the site's too: a name left from an older site is a request
  // that fails on every visit of a browser without the font installed.
  for (const page of files.filter((f) => /^privacy(-.+)?\.html$/.test(f))) {
    const named = [...readFileSync(join(siteDir, page), 'utf8').matchAll(/url\("([^"]+)"\)/g)].map(
      (m) => m[1],
    );
    assert.deepEqual(
      named.filter((f) => !files.includes(f)),
      [],
      `${page} names files the site lacks`,
    );
  }
  const context = await browser.newContext({ viewport: screen });
  const page = await context.newPage();
  await page.goto(`${server.url}?mute`);
  await page.waitForFunction(
    () => navigator.serviceWorker.controller?.state === 'activated',
    null,
    {
      timeout: 20_000,
    },
  );
  await page.waitForLoadState('networkidle');
  await context.setOffline(true);
  const asked = server.requests.length;
  const policy = await context.newPage();
  await policy.goto(`${server.url}privacy.html`);
  assert.match(await policy.textContent('h1'), /privacy policy/);
  // The game's own page is still the game's, offline too.
  await page.reload();
  await page.waitForFunction(() => window.jm && window.jm.frames > 5, null, { polling: 100 });
  assert.deepEqual(
    server.requests.slice(asked).filter((p) => p !== '/sw.js'),
    [],
  );
  await context.close();
});
