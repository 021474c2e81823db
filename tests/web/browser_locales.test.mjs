// The page in each of the three engines with the browser itself set to Arabic or Japanese, as a
// family's browser would be: the page picks that language from navigator.languages, says so
// (<html lang>, dir), traces where the choice came from, draws its first frames in that
// language's font and direction, asks the gate's question in that language, and downloads that
// language's catalogue and font and no other language's. How each engine is given its locale is in lib/engines.mjs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { positions } from './lib/desktop.mjs';
import { engineNames, startEngine } from './lib/engines.mjs';
import { decode } from './lib/pixels.mjs';
import { serve } from './lib/server.mjs';
import { requireSite, siteDir } from './lib/site.mjs';

const screen = { width: 1334, height: 750 };
// The site's languages, named by their catalogues' files.
const codes = () => readdirSync(join(siteDir, 'lang')).map((f) => f.replace(/\.mo$/, ''));

const locales = [
  // No Latin letter left in the question: the numbers are words of the language, the keypad's
  // digits are not in it.
  { locale: 'ar-EG', lang: 'ar', dir: 'rtl', font: 'fonts/ar.ttf', script: /\p{Script=Arabic}/u },
  {
    locale: 'ja-JP',
    lang: 'ja',
    dir: 'ltr',
    font: 'fonts/ja.otf',
    script: /[\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}]/u,
  },
];

// The number of distinct colours in a picture: a blank or one-coloured canvas has one or two.
function colours(png) {
  const { data } = decode(png);
  const seen = new Set();
  for (let i = 0; i < data.length; i += 4) seen.add(data.readUInt32LE(i));
  return seen.size;
}

let server, where;
before(async () => {
  server = await serve(requireSite());
  // Where "yes" is in each language: Arabic's question reads from the right.
  where = {};
  for (const c of locales)
    where[c.lang] = await positions('MainMenu', 'wait 3.5\ndump privacyyes\n', ['--lang', c.lang]);
});
after(() => server?.close());

// What the page did with the browser in a locale, up to the gate the privacy question's "yes"
// puts up, and the paths the host was asked for meanwhile (by the page and its worker).
async function visit(name, locale, lang) {
  const engine = await startEngine(name, { locale });
  const page = await engine.newPage(screen);
  try {
    const from = server.requests.length;
    await page.goto(`${server.url}?scene=MainMenu&trace&mute`);
    const languages = await page.evaluate(() => navigator.languages);
    await page.waitFor(() => window.jm?.frames > 200, null, { timeout: 30_000 });
    const drawn = colours(await page.canvasPng());
    const stats = await page.evaluate(() => window.jmCanvas.stats());
    // Tapped as a child would, through the engine's own pointer.
    const at = await page.evaluate(
      ([x, y]) => window.jmScreen.toPage(x, y),
      [where[lang].privacyyes.x, where[lang].privacyyes.y],
    );
    await page.tap(at);
    const gate = await page.waitFor(() => window.jm.trace.find((e) => e.ev === 'gate'), null, {
      timeout: 10_000,
    });
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      chosen: window.jm.trace
        .filter((e) => e.ev === 'language')
        .map((e) => `${e.chosen} from ${e.from}`),
    }));
    // The worker installs meanwhile; what it fetches counts too.
    await page.waitFor(() => navigator.serviceWorker.controller?.state === 'activated', null, {
      timeout: 30_000,
    });
    return {
      ...seen,
      languages,
      drawn,
      stats,
      question: gate.question,
      errors: await page.errors(),
      asked: server.requests.slice(from),
    };
  } finally {
    await page.close();
    await engine.close();
  }
}

for (const name of engineNames) {
  for (const c of locales) {
    describe(`${name} set to ${c.locale}`, () => {
      let seen;
      before(async () => (seen = await visit(name, c.locale, c.lang)));

      test(`plays in ${c.lang}, chosen from navigator.languages`, () => {
        assert.deepEqual(seen.errors, []);
        assert.equal(seen.languages[0], c.locale, 'the browser says the locale it was given');
        assert.ok(seen.drawn > 50, `the first frames are drawn (${seen.drawn} colours)`);
        assert.equal(seen.lang, c.lang);
        assert.equal(seen.dir, c.dir);
        assert.deepEqual(seen.chosen, [`${c.lang} from navigator`]);
        // The privacy card's heading, paragraphs and buttons, in the language's own font and,
        // for Arabic, running from the right.
        assert.ok(seen.stats.fontLoaded, 'the font arrived');
        assert.deepEqual(seen.stats.fonts, [c.font]);
        if (c.dir === 'rtl')
          assert.ok(
            seen.stats.textsRightToLeft >= 4,
            `${seen.stats.textsRightToLeft} texts right to left`,
          );
        else assert.equal(seen.stats.textsRightToLeft, 0);
        assert.match(seen.question, c.script, seen.question);
        assert.doesNotMatch(seen.question, /[A-Za-z0-9]/, seen.question);
      });

      test(`downloads ${c.lang}'s catalogue and font, no other language's`, () => {
        const catalogues = new Set(seen.asked.filter((p) => p.includes('/lang/')));
        assert.deepEqual([...catalogues], [`/lang/${c.lang}.mo`]);
        const others = codes().filter((code) => code !== c.lang);
        const fonts = seen.asked.filter((p) => p.includes('/fonts/'));
        assert.ok(fonts.includes(`/${c.font}`), `${c.font} is fetched`);
        const othersFonts = fonts.filter((p) =>
          others.includes(
            p
              .split('/')
              .pop()
              .replace(/\.\w+$/, ''),
          ),
        );
        assert.deepEqual(othersFonts, []);
      });
    });
  }
}
