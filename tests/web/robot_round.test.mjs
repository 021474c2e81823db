// The robot plays whole rounds in the page, through the same pointer route as a finger, and
// the trace tells what the child would have made.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { desktopTrace } from './lib/desktop.mjs';
import { eventsOf, play, roundScenes, scenes, states, watchConsole } from './lib/site.mjs';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

// The page steps the game in the desktop's fixed 1/60 s when asked (speed=N), so the same
// robot must do the same things on the same frames as a headless desktop run.
const story = (trace) =>
  trace
    .filter((e) => ['scene', 'state', 'tap', 'press', 'contact', 'robot', 'prefs'].includes(e.ev))
    .map((e) => JSON.stringify(e));

// Each round picks other things, so that every fruit kind of cut, every blender and most
// glasses, toppings and straws are played between them.
const rounds = [
  { fruit: 'banana', blender: 2, glass: 3, topping: 'cream2', straw: 4 },
  { fruit: 'stawberry', blender: 1, glass: 1, topping: 'biscuit1', straw: 1 },
  { fruit: 'grapes', blender: 3, glass: 4, topping: 'biscuit5', straw: 5 },
  { fruit: 'mango', blender: 1, glass: 2, topping: 'cream4', straw: 2 },
];

// Two pages at a time: enough to halve the wait, few enough for a two-core machine.
describe('robot rounds', { concurrency: 2 }, () => {
  for (const c of rounds) {
    test(`a round with ${c.fruit}, blender ${c.blender}, glass ${c.glass}, ${c.topping}, straw ${c.straw}`, async () => {
      const desktop = desktopTrace([
        '--autoplay',
        '--fruit',
        c.fruit,
        '--blender',
        `${c.blender}`,
        '--glass',
        `${c.glass}`,
        '--topping',
        c.topping,
        '--straw',
        `${c.straw}`,
      ]);
      const page = await browser.newPage({ viewport: { width: 1334, height: 750 } });
      const errors = watchConsole(page);
      const query =
        `autoplay&trace&speed=8&mute&fruit=${c.fruit}&blender=${c.blender}&glass=${c.glass}` +
        `&topping=${c.topping}&straw=${c.straw}`;
      const run = await play(page, server.url, query, { timeout: 90_000 });
      await page.close();
      const t = run.trace;
      const last = t.at(-1);
      assert.equal(run.status, 'done', `the run ended ${JSON.stringify(last)}`);
      assert.equal(run.exitCode, 0);
      assert.deepEqual(scenes(t), roundScenes);
      const { fruit, blender, glass, topping, straw } = eventsOf(t, 'robot').find(
        (e) => e.action === 'round',
      );
      assert.deepEqual(
        { fruit, blender, glass, topping, straw },
        c,
        'the robot played what the address asked',
      );
      assert.equal(states(t, 'selecteditem').at(-1), c.fruit);
      assert.deepEqual(states(t, 'glass'), [`glass${c.glass}`]);
      assert.equal(states(t, 'toppingitem').at(-1), c.topping);
      // The buttons heard real presses: the engine reports the taps, not the robot.
      const tapped = eventsOf(t, 'tap').map((e) => e.object);
      const buttons = [
        'privacyno',
        'play',
        `gridBlendermachine${c.blender}`,
        `glass${c.glass}`,
        c.topping[0].toUpperCase() + c.topping.slice(1),
        `Straw${c.straw}`,
        'Replay',
      ];
      for (const name of buttons) {
        assert.ok(tapped.includes(name), `no tap on ${name}: ${tapped.join(', ')}`);
      }
      assert.ok(eventsOf(t, 'robot').some((e) => e.action === 'round_complete'));
      assert.equal(last.ev, 'done');
      assert.equal(last.scene, 'MainMenu');
      assert.deepEqual(story(t), story(await desktop), 'the same round as on the desktop');
      assert.deepEqual(errors, []);
    });
  }
});
