// A round played in the page by keys alone: one switch (Space), and the keyboard (Tab, Enter,
// with or without Esc), through the page's keydown into the game, with no touch or click at all;
// and the first visit's privacy question, which no key answers.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { positions } from './lib/desktop.mjs';
import { eventsOf, scenes, watchConsole } from './lib/site.mjs';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

const roundDone = (trace) => {
  const s = scenes(trace);
  return s.some((name, i) => name === 'MainMenu' && s[i - 1] === 'Topping');
};

// Presses the keys in turn, a fifth of a second apart, until a round has been played. A
// grown-up answered the privacy question on an earlier visit: no key answers it.
async function playByKeys(page, query, keys, timeoutMs) {
  await page.addInitScript(() => localStorage.setItem('juicemaker.privacy', '1'));
  await page.goto(`${server.url}?${query}`);
  await page.waitForFunction(() => window.jm && window.jm.status === 'running', null, {
    timeout: 30_000,
  });
  const until = Date.now() + timeoutMs;
  for (let i = 0; Date.now() < until; ++i) {
    await page.keyboard.press(keys[i % keys.length]);
    await page.waitForTimeout(200);
    if (i % 10 === 0 && roundDone(await page.evaluate(() => window.jm.trace))) break;
  }
  return page.evaluate(() => window.jm.trace);
}

test('the privacy question is left up by every key, and answered by a tap', async () => {
  const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
  const errors = watchConsole(page);
  await page.goto(`${server.url}?switch&trace&mute&scene=MainMenu`);
  await page.waitForFunction(() => window.jm && window.jm.status === 'running', null, {
    timeout: 30_000,
  });
  await page.waitForTimeout(1000);
  for (const key of ['Space', 'Enter', 'Tab', 'Space', 'Enter', 'Space']) {
    await page.keyboard.press(key);
    await page.waitForTimeout(150);
  }
  await page.waitForTimeout(1000);
  let trace = await page.evaluate(() => window.jm.trace);
  assert.deepEqual(eventsOf(trace, 'switch'), [], 'nothing highlighted, nothing chosen');
  assert.equal(await page.evaluate(() => localStorage.getItem('juicemaker.privacy')), null);
  assert.deepEqual(eventsOf(trace, 'tap'), []);

  const { privacyno } = await positions('MainMenu', 'wait 1\ndump privacyno\n');
  await page.mouse.click(privacyno.x, privacyno.y);
  await page.waitForFunction(() => localStorage.getItem('juicemaker.privacy') === '1', null, {
    timeout: 5_000,
  });
  trace = await page.evaluate(() => window.jm.trace);
  assert.equal(eventsOf(trace, 'tap')[0]?.object, 'privacyno');
  await page.close();
  assert.deepEqual(errors, []);
});

describe('playing by keys', { concurrency: 2 }, () => {
  test('one switch: Space alone plays a round from the splash back to the menu', async () => {
    const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
    const errors = watchConsole(page);
    const trace = await playByKeys(page, 'switch&trace&mute&speed=4', ['Space'], 150_000);
    await page.close();
    assert.ok(roundDone(trace), `scenes: ${scenes(trace).join(', ')}`);
    const switchEvents = eventsOf(trace, 'switch');
    assert.ok(switchEvents.some((e) => e.action === 'highlight' && e.choice === 'fruit'));
    assert.ok(switchEvents.some((e) => e.action === 'choose' && e.gesture === 'drag'));
    // The moves went through the scene as a finger's would: contacts and button taps.
    assert.ok(eventsOf(trace, 'contact').length > 0);
    assert.ok(eventsOf(trace, 'tap').some((e) => e.object === 'Replay'));
    assert.deepEqual(errors, []);
  });

  test('keyboard: Tab shows the highlight, Enter presses, Esc closes the advert', async () => {
    const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
    const errors = watchConsole(page);
    const keys = ['Tab', 'Enter', 'Enter', 'Enter', 'Escape'];
    const trace = await playByKeys(page, 'trace&mute&speed=4', keys, 150_000);
    await page.close();
    assert.ok(roundDone(trace), `scenes: ${scenes(trace).join(', ')}`);
    assert.ok(eventsOf(trace, 'switch').some((e) => e.action === 'close_advert'));
    assert.ok(eventsOf(trace, 'tap').some((e) => e.object === 'Replay'));
    assert.deepEqual(errors, []);
  });

  test('keyboard: Tab and Enter alone, with no Esc, get past the advert', async () => {
    const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
    const errors = watchConsole(page);
    const trace = await playByKeys(page, 'trace&mute&speed=4', ['Tab', 'Enter', 'Enter'], 150_000);
    await page.close();
    assert.ok(roundDone(trace), `scenes: ${scenes(trace).join(', ')}`);
    const shown = eventsOf(trace, 'ad').find((e) => e.what === 'interstitial_show' && e.shown);
    assert.ok(shown, 'the advert came up');
    const after = eventsOf(trace, 'switch').filter((e) => e.t >= shown.t);
    assert.equal(after.find((e) => e.action === 'highlight').item, 'advert close');
    assert.ok(after.some((e) => e.action === 'close_advert'));
    assert.deepEqual(errors, []);
  });
});
