// The page's own words follow the family's language without the game's code: with the game's
// code refused on its way, a browser in German, Arabic, Hebrew or Japanese gets the message page
// in its language (right to left in Arabic and Hebrew), in each engine a child's device may have,
// and an English one the page as it was. The page chooses the language once, and the game takes
// its answer: the same as the desktop makes of the same locale.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { engineNames, startEngine } from './lib/engines.mjs';
import { decode } from './lib/pixels.mjs';
import { serve } from './lib/server.mjs';
import { desktopExe, requireSite, translated } from './lib/site.mjs';

let server;
before(async () => {
  server = await serve(requireSite());
  // The game's code breaks off on its way, as on a connection that just failed.
  for (const f of ['/juicemaker.wasm', '/juicemaker-compat.wasm'])
    server.answer(f, (req) => req.socket.destroy());
});
after(() => server.close());

const english = {
  title: 'Juice Maker',
  again: 'Try again',
  message: 'The game could not load. Check the connection, then try again.',
};
const cases = [
  { locale: 'de-DE', lang: 'de', dir: 'ltr' },
  { locale: 'ar', lang: 'ar', dir: 'rtl' },
  { locale: 'he-IL', lang: 'he', dir: 'rtl' },
  { locale: 'ja-JP', lang: 'ja', dir: 'ltr' },
  { locale: 'en-US', lang: 'en', dir: 'ltr' },
];

// What the message page says once the game's code has failed, when its title is `title`: its
// words come with their catalogue, which may still be on its way.
const messagePage = (title) =>
  document.title === title && {
    failed: !document.getElementById('jm-failed').hidden,
    lang: document.documentElement.lang,
    dir: document.documentElement.dir,
    title: document.title,
    homeScreen: document.querySelector('meta[name=apple-mobile-web-app-title]').content,
    again: document.querySelector('#jm-again span.jm-if-retry').textContent,
    message: document.querySelector('#jm-failed p.jm-if-retry').textContent,
    why: document.getElementById('jm-why').textContent,
  };

for (const name of engineNames) {
  test(`in ${name}, the message page of a game whose code did not arrive is in the browser's language`, async (t) => {
    for (const c of cases) {
      const engine = await startEngine(name, { locale: c.locale });
      try {
        const page = await engine.newPage({ width: 1334, height: 750 });
        await page.goto(`${server.url}?mute`);
        await page.waitFor(() => window.jm && window.jm.status === 'error', null, {
          timeout: 60_000,
        });
        const want = Object.fromEntries(
          Object.entries(english).map(([k, v]) => [k, c.lang === 'en' ? v : translated(c.lang, v)]),
        );
        const seen = await page.waitFor(messagePage, want.title, { timeout: 10_000 });
        assert.equal(seen.failed, true, `${c.locale}: the message page is up`);
        assert.match(
          seen.why,
          /juicemaker(-compat)?\.wasm/,
          'what went wrong, as the page said it',
        );
        assert.deepEqual(
          {
            lang: seen.lang,
            dir: seen.dir,
            title: seen.title,
            homeScreen: seen.homeScreen,
            again: seen.again,
            message: seen.message,
          },
          { lang: c.lang, dir: c.dir, homeScreen: want.title, ...want },
          c.locale,
        );
        // The page covers the screen in its cream, in its language.
        const shot = decode(await page.pagePng());
        const corner = [...shot.data.subarray(0, 3)];
        assert.deepEqual(corner, [0xff, 0xf4, 0xdc], `${c.locale}: the message page's cream`);
        if (process.env.JM_SHOTS_DIR)
          writeFileSync(
            join(process.env.JM_SHOTS_DIR, `message-${name}-${c.lang}.png`),
            await page.pagePng(),
          );
        t.diagnostic(`${c.locale}: ${seen.again} | ${seen.message}`);
        await page.close();
      } finally {
        await engine.close();
      }
    }
  });
}

test('an English page asks for its catalogue itself, before the game it waits for', async () => {
  const engine = await startEngine('chromium', { locale: 'en-US' });
  try {
    const page = await engine.newPage({ width: 1334, height: 750 });
    const from = server.requests.length;
    await page.goto(`${server.url}?mute`);
    await page.waitFor(() => window.jm && window.jm.status === 'error', null, { timeout: 60_000 });
    // The game's code never ran, so only the page can have asked.
    assert.ok(server.requests.slice(from).includes('/lang/en.mo'), 'the page fetched lang/en.mo');
    await page.close();
  } finally {
    await engine.close();
  }
});

const run = promisify(execFile);
// The language the desktop chooses for a locale tag, in LANGUAGE before an English LANG.
async function desktopChoice(tag) {
  const dir = mkdtempSync(join(tmpdir(), 'jm-words-'));
  try {
    const trace = join(dir, 'trace.jsonl');
    const args = ['--headless', '--prefs', join(dir, 'p.json'), '--trace', trace];
    const env = { ...process.env, LANGUAGE: tag, LANG: 'en_US.UTF-8', LC_ALL: '', LC_MESSAGES: '' };
    await run(desktopExe, [...args, '--scene', 'MainMenu', '--max-seconds', '0.05'], { env }).catch(
      (e) => assert.equal(e.code, 3, String(e.stderr)),
    );
    const events = readFileSync(trace, 'utf8')
      .trim()
      .split('\n')
      .map((l) => JSON.parse(l));
    return events.find((e) => e.ev === 'language').chosen;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test("the page makes of a browser's language what the desktop makes of the same locale", async () => {
  const tags = [
    'de-AT',
    'pt-PT',
    'pt',
    'zh-TW',
    'zh-HK',
    'zh-MO',
    'zh-Hant-CN',
    'zh-Hans-TW',
    'zh-CN',
    'zh-SG',
    'zh',
    'iw',
    'in',
    'en-GB',
    'sr',
    'x',
    'ZH_tw',
    'ja-JP',
  ];
  const engine = await startEngine('chromium');
  try {
    const page = await engine.newPage({ width: 800, height: 450 });
    await page.goto(`${server.url}?mute`);
    const onPage = await page.evaluate(
      (all) => all.map((t) => window.jmWords.match(t) || 'en'),
      tags,
    );
    const onDesktop = [];
    for (const tag of tags) onDesktop.push(await desktopChoice(tag));
    assert.deepEqual(onPage, onDesktop);
    await page.close();
  } finally {
    await engine.close();
  }
});
