// Each language written in its own font and direction on the page: an Arabic visit draws its
// texts right to left in the Arabic font, a Japanese one in the Japanese font, an English one in
// the rounded font, and each downloads only its own language's font.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { watchConsole } from './lib/site.mjs';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

const cases = [
  { lang: 'ar', font: 'fonts/ar.ttf', rightToLeft: true },
  { lang: 'ja', font: 'fonts/ja.otf', rightToLeft: false },
  { lang: 'en', font: 'fonts/ComicNeueUnkerned-Bold.otf', rightToLeft: false },
];
for (const c of cases) {
  test(`a visit in ${c.lang} draws in ${c.font} and fetches no other font`, async () => {
    const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
    const page = await context.newPage();
    const errors = watchConsole(page);
    const fonts = [];
    page.on('request', (r) => {
      const path = new URL(r.url()).pathname;
      if (path.includes('/fonts/')) fonts.push(path.slice(path.indexOf('/fonts/') + 1));
    });
    // The first run's privacy card: a heading, two paragraphs and two buttons of words.
    await page.goto(`${server.url}?scene=MainMenu&mute&lang=${c.lang}`);
    await page.waitForFunction(() => window.jm && window.jm.frames > 120, null, { polling: 100 });
    const stats = await page.evaluate(() => window.jmCanvas.stats());
    assert.deepEqual(errors, []);
    assert.deepEqual(fonts, [c.font], 'only its own font');
    assert.ok(stats.fontLoaded, 'the font arrived');
    assert.deepEqual(stats.fonts, [c.font]);
    if (c.rightToLeft)
      assert.ok(stats.textsRightToLeft >= 4, `${stats.textsRightToLeft} texts right to left`);
    else assert.equal(stats.textsRightToLeft, 0);
    if (process.env.JM_WRITING_SHOTS)
      await page.screenshot({ path: `${process.env.JM_WRITING_SHOTS}/${c.lang}.png` });
    await context.close();
  });
}
