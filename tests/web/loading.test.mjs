// What a parent sees while the page loads or cannot start: the page's own loading picture from
// its first paint, filling as the bytes arrive; a message with a working button for every file
// the game cannot do without; the game playing on without the files it can; and refused page
// addresses named as text on the same message page.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { closeSiteAndBrowser, siteInChromium } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { requireSite, waitForEnd } from './lib/site.mjs';

let browser, server;
before(async () => ({ browser, server } = await siteInChromium()));
after(() => closeSiteAndBrowser({ browser, server }));

const site = requireSite();
// The bytes of the bundle the first frame waits for, as the page counts them.
const firstPart = JSON.parse(
  /<script id="jm-sizes"[^>]*>([^<]*)</.exec(readFileSync(join(site, 'index.html'), 'utf8'))[1],
)['pictures.json'];

// A response that sends `head` at once and then one byte of `rest` every `ms` (none: holds the
// line open), until the page goes.
const dribble = (head, rest, ms) => (req, res) => {
  res.writeHead(200, {
    'Content-Type': 'application/json',
    'Content-Length': head.length + rest.length,
  });
  res.write(head);
  let at = 0;
  const timer =
    ms &&
    setInterval(() => (at < rest.length ? res.write(rest.subarray(at, ++at)) : res.end()), ms);
  req.on('close', () => clearInterval(timer));
};
const bundleBytes = () => readFileSync(join(site, 'pictures.json'));

// How a file goes wrong on its way to the page: in the browser's network (a function of the
// route), or from a server of its own (`server`: the path's handler there).
const breakings = {
  'does not arrive': (route) => route.abort('failed'),
  'is not found': (route) =>
    route.fulfill({ status: 404, contentType: 'text/plain', body: 'not found' }),
  'stops arriving': () => new Promise(() => {}), // the request is never answered
  'is cut short': async (route) => {
    const response = await route.fetch();
    const body = await response.body();
    await route.fulfill({ response, body: body.subarray(0, Math.floor(body.length / 2)) });
  },
  // One picture of the first scene in the bundle is no picture at all.
  'has one picture damaged': async (route) => {
    const response = await route.fetch();
    const [head, ...entries] = JSON.parse(await response.text());
    // Its size still reads, so it is read together with others as it would be whole.
    entries.find(([path]) => path === head.scenes.Splash[0])[1] =
      '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" <<<';
    await route.fulfill({
      response,
      body: '[' + [head, ...entries].map((e) => JSON.stringify(e)).join(',\n') + ']\n',
    });
  },
  // Each picture comes again right after itself, cut in half (its size still reads).
  'lists every picture twice, the second copy broken': async (route) => {
    const response = await route.fetch();
    const [head, ...entries] = JSON.parse(await response.text());
    const twice = entries.flatMap(([path, text]) => [
      [path, text],
      [path, text.slice(0, text.length >> 1)],
    ]);
    await route.fulfill({
      response,
      body: '[' + [head, ...twice].map((e) => JSON.stringify(e)).join(',\n') + ']\n',
    });
  },
  "is held open after the first frame's part": {
    server: () => {
      const all = bundleBytes();
      return dribble(all.subarray(0, firstPart), all.subarray(firstPart), 0);
    },
  },
  'trickles a byte every 5 s after its first line': {
    server: () => {
      const all = bundleBytes(),
        line = all.indexOf(10) + 1;
      return dribble(all.subarray(0, line), all.subarray(line), 5000);
    },
  },
};

const needed = [
  ['juicemaker.wasm', 'does not arrive'],
  ['juicemaker.wasm', 'is not found'],
  ['juicemaker.wasm', 'is cut short'],
  ['juicemaker.wasm', 'stops arriving'],
  ['juicemaker.js', 'is not found'],
  ['juicemaker.js', 'is cut short'],
  ['js/boot.js', 'is not found'],
  ['js/canvas.js', 'is not found'],
  ['js/canvas.js', 'is cut short'],
  ['js/input.js', 'does not arrive'],
  // Before the first frame a trickle is no better than nothing.
  ['pictures.json', 'trickles a byte every 5 s after its first line'],
];
// Without these the child still plays: with system text, pictures one at a time, silent, or
// without offline play.
const optional = [
  ['pictures.json', 'is not found'],
  ['pictures.json', 'has one picture damaged'],
  ['pictures.json', 'is cut short'],
  ['fonts/ComicNeueUnkerned-Bold.otf', 'is not found'],
  ['sounds/index.json', 'is not found'],
  ['sounds/bgmusic.mp3', 'is not found'],
  ['js/audio.js', 'is not found'],
  ['js/screen.js', 'is not found'],
  ['js/register.js', 'is not found'],
];

// The page opened with `file` broken `how`; mend() makes the file arrive whole again, close()
// ends the page (and a server of its own).
async function openWithBroken(file, how, query = '') {
  const page = await browser.newPage({ viewport: { width: 844, height: 390 } });
  const breaking = breakings[how];
  let hit = false,
    mend,
    own = null;
  if (breaking.server) {
    own = await serve(site);
    const handler = breaking.server();
    own.answer(`/${file}`, (req, res) => {
      hit = true;
      handler(req, res);
    });
    mend = () => own.answer(`/${file}`, null);
  } else {
    const pattern = `${server.url}${file}`;
    await page.route(pattern, (route) => {
      hit = true;
      return breaking(route);
    });
    mend = () => page.unroute(pattern);
  }
  await page.goto(`${(own ?? server).url}${query}`);
  const close = async () => {
    await page.close();
    await own?.close();
  };
  return { page, mend, close, wasHit: () => hit };
}

const running = (page) =>
  page.waitForFunction(() => window.jm.status === 'running' && window.jm.frames > 0, null, {
    timeout: 20_000,
  });

describe('a file the game cannot do without', { concurrency: 3 }, () => {
  for (const [file, how] of needed) {
    test(`${file} that ${how} ends in "error" with a message whose button starts the game once the file is back`, async () => {
      const { page, mend, close, wasHit } = await openWithBroken(file, how);
      // A line that stops delivering is given up after half a minute.
      await page.waitForFunction(() => window.jm.status === 'error', null, { timeout: 50_000 });
      assert.ok(wasHit());
      const again = page.getByRole('button', { name: 'Try again' });
      await again.waitFor({ state: 'visible' });
      assert.match(await page.locator('#jm-why').innerText(), new RegExp(file.replace('.', '\\.')));
      assert.equal(await page.locator('#jm-loading').isVisible(), false);
      assert.equal(
        await page.evaluate(() => window.jm.frames),
        0,
        'nothing of the game may start behind it',
      );

      await mend();
      await again.click();
      await running(page);
      assert.equal(await page.locator('#jm-failed').isVisible(), false);
      await close();
    });
  }
});

describe('a file the game can do without', { concurrency: 3 }, () => {
  for (const [file, how] of optional) {
    test(`${file} that ${how} leaves the game playing`, async () => {
      const { page, close, wasHit } = await openWithBroken(file, how);
      await running(page);
      // Sounds are fetched after the first frames: wait until the broken one was asked for.
      for (let waited = 0; !wasHit(); waited += 100) {
        assert.ok(waited < 20_000, `${file} was never asked for`);
        await page.waitForTimeout(100);
      }
      if (how === 'has one picture damaged') {
        // Pictures read together share one document: the damaged one must not take the
        // others with it.
        const states = await page
          .waitForFunction(
            async () => {
              const scenes = (await (await fetch('pictures.json')).json())[0].scenes.Splash;
              const s = scenes.map((p) => window.jmCanvas.pictureState(p));
              return s.every((x) => x === 'ready' || x === 'broken') && s;
            },
            null,
            { timeout: 10_000 },
          )
          .then((h) => h.jsonValue());
        // The damaged one comes from its own file.
        assert.deepEqual(
          states,
          states.map(() => 'ready'),
        );
      }
      if (file === 'pictures.json' && how === 'is cut short') {
        // What the bundle did not bring comes from the picture's own file.
        const whole = await (await fetch(`${server.url}pictures.json`)).json();
        const last = whole.at(-1)[0];
        const state = await page.evaluate(async (path) => {
          await window.jmCanvas.preload([path]);
          return window.jmCanvas.pictureState(path);
        }, last);
        assert.equal(state, 'ready', last);
      }
      const frames = await page.evaluate(() => window.jm.frames);
      await page.waitForFunction((n) => window.jm.frames > n + 30, frames, { timeout: 10_000 });
      assert.equal(await page.evaluate(() => window.jm.status), 'running');
      assert.equal(await page.locator('#jm-failed').isVisible(), false);
      assert.equal(await page.locator('#jm-loading').isVisible(), false);
      await close();
    });
  }
});

describe(
  'a picture bundle that goes wrong once the game is on the screen',
  { concurrency: 3 },
  () => {
    for (const how of [
      "is held open after the first frame's part",
      'lists every picture twice, the second copy broken',
    ]) {
      test(`one that ${how}: every scene of a round shows its pictures`, async () => {
        const { page, close } = await openWithBroken(
          'pictures.json',
          how,
          '?autoplay&speed=8&mute',
        );
        const run = await waitForEnd(page, 120_000);
        assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
        // Every picture a scene names that the round showed is on the screen, none is missing,
        // and the last frame is not held back for one.
        const { scenes } = JSON.parse(
          bundleBytes().toString().split('\n')[0].slice(1).replace(/,$/, ''),
        );
        // Pictures read ahead in idle time may still be on their way when the round ends.
        const statesOf = ({ scenes, settle }) => {
          const out = {};
          for (const paths of Object.values(scenes))
            for (const p of paths)
              if (window.jmCanvas.pictureState(p)) out[p] = window.jmCanvas.pictureState(p);
          return settle && Object.values(out).includes('loading') ? null : out;
        };
        const states = await page
          .waitForFunction(statesOf, { scenes, settle: true }, { timeout: 10_000 })
          .then(
            (h) => h.jsonValue(),
            () => page.evaluate(statesOf, { scenes, settle: false }),
          );
        const shown = Object.keys(states);
        assert.ok(shown.length > 30, `only ${shown.length} pictures were asked for`);
        assert.deepEqual(
          Object.entries(states).filter(([, s]) => s !== 'ready'),
          [],
        );
        await page.waitForFunction(() => window.jmCanvas.settled(), null, { timeout: 5_000 });
        await close();
      });
    }
  },
);

// Hostile or mistaken page options, and a part of the message that names what was refused.
const refused = [
  ['rounds=-1', '--rounds'],
  ['rounds=99999999999999999999', '--rounds'],
  ['max-seconds=-5', '--max-seconds'],
  ['speed=0', '"speed"'],
  ['frames=1e9', '"frames"'],
  ['monkey=-1', '--monkey'],
  ['fruit=kiwi', '--fruit'],
  ['headless', '"headless"'],
  ['script=/etc/passwd', '"script"'],
  ['scene=Nope', 'Nope'],
  [
    'scene=%3Cimg%20src%3Dx%20onerror%3D%22window.pwned%3D1%22%3E',
    '<img src=x onerror="window.pwned=1">',
  ],
  ['set=%3Cscript%3Ewindow.pwned%3D1%3C%2Fscript%3E', '<script>window.pwned=1</script>'],
];

// Pictures a component picks while it plays, which no scene file names, are read in the page's
// pauses while the child is still at the start, so that their scene does not wait for them;
// without the bundle they come one file at a time.
describe('pictures no scene names', { concurrency: 2 }, () => {
  const lines = bundleBytes().toString().split('\n');
  const { scenes } = JSON.parse(lines[0].slice(1).replace(/,$/, ''));
  const named = new Set(Object.values(scenes).flat());
  const unnamed = lines
    .slice(1)
    .map((l) => /^\["(pictures\/[^"]+\.svg)"/.exec(l)?.[1])
    // The page's own sign to turn the phone is its own to read, not the game's.
    .filter((p) => p && !named.has(p) && p !== 'pictures/turn_device.svg');
  for (const how of [null, 'is not found']) {
    test(`are read before their scene when the bundle ${how ?? 'comes whole'}`, async () => {
      assert.ok(unnamed.length > 10, `only ${unnamed.length} pictures no scene names`);
      const { page, close } = how
        ? await openWithBroken('pictures.json', how, '?mute')
        : await (async () => {
            const p = await browser.newPage({ viewport: { width: 844, height: 390 } });
            await p.goto(`${server.url}?mute`);
            return { page: p, close: () => p.close() };
          })();
      await running(page);
      await page.waitForFunction(
        (paths) => paths.every((p) => window.jmCanvas.pictureState(p) === 'ready'),
        unnamed,
        { timeout: 60_000 },
      );
      const scene = await page.evaluate(
        () => window.jm.trace.findLast((e) => e.ev === 'scene').name,
      );
      assert.ok(['Splash', 'MainMenu'].includes(scene), `read only once in ${scene}`);
      await close();
    });
  }
});

describe('a refused page address', { concurrency: 3 }, () => {
  for (const [query, named] of refused) {
    test(`?${query} is named, as text, on the message page`, async () => {
      const page = await browser.newPage({ viewport: { width: 844, height: 390 } });
      await page.goto(`${server.url}?${query}`);
      await page.waitForFunction(() => window.jm.status === 'error', null, { timeout: 20_000 });
      await page.getByRole('button', { name: 'Play' }).waitFor({ state: 'visible' });
      assert.ok((await page.locator('#jm-why').innerText()).includes(named));
      assert.deepEqual(
        await page.evaluate(() => ({
          markup: document.querySelectorAll('#jm-why *').length,
          pwned: window.pwned,
        })),
        { markup: 0, pwned: undefined },
      );
      await page.close();
    });
  }

  test("the message page's button opens the game without the refused options", async () => {
    const page = await browser.newPage({ viewport: { width: 844, height: 390 } });
    await page.goto(`${server.url}?rounds=-1&mute`);
    await page.getByRole('button', { name: 'Play' }).click();
    await running(page);
    assert.equal(new URL(page.url()).search, '');
    await page.close();
  });
});

test('on a slow connection the loading picture is on the screen before any script arrives, and fills with the bytes', async () => {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  // Chromium's "Slow 3G": 2 s for every request, 50 kB/s.
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 2000,
    downloadThroughput: 50_000,
    uploadThroughput: 50_000,
  });
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForFunction(
    () => performance.getEntriesByName('first-contentful-paint').length > 0,
    null,
    {
      timeout: 30_000,
      polling: 50,
    },
  );
  const shot = await page.screenshot();
  // The page's cream background, not black.
  const { PNG } = await import('pngjs');
  const png = PNG.sync.read(shot);
  let cream = 0;
  for (let i = 0; i < png.data.length; i += 4) {
    if (png.data[i] === 0xff && png.data[i + 1] === 0xf4 && png.data[i + 2] === 0xdc) ++cream;
  }
  assert.ok(
    cream > 0.5 * png.width * png.height,
    `${cream} of ${png.width * png.height} pixels are the page's cream`,
  );

  // A faster line, so that the bar can be watched filling while the code and pictures stream.
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: 20,
    downloadThroughput: 800_000,
    uploadThroughput: 800_000,
  });
  const widths = [];
  while ((await page.evaluate(() => window.jm.frames)) === 0) {
    widths.push(Number(await page.locator('#jm-bar').getAttribute('width')));
    await page.waitForTimeout(100);
  }
  // The page fills half the bar; the splash scene fills the rest.
  const between = new Set(widths.filter((w) => w > 0 && w < 68));
  assert.ok(between.size >= 3, `the bar moved through ${[...between].join(', ')}`);
  assert.deepEqual(
    widths,
    [...widths].sort((a, b) => a - b),
    'the bar never goes back',
  );
  assert.ok(
    Math.max(...widths) <= 68,
    `the bar reached ${Math.max(...widths)} of 136 before the game`,
  );
  await page.locator('#jm-loading').waitFor({ state: 'hidden' });

  const order = await page.evaluate(() => {
    const at = (file) =>
      performance.getEntriesByName(new URL(file, location.href).href)[0]?.responseEnd;
    return {
      paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      boot: at('js/boot.js'),
      canvas: at('js/canvas.js'),
    };
  });
  assert.ok(order.paint < order.boot && order.paint < order.canvas, JSON.stringify(order));
  await context.close();
});

// The splash's first frame draws the page's glass and bar where the page had them, half full:
// what the page showed and what the game draws first are told apart pixel by pixel, on a phone
// held sideways and on a tablet, whose game area sits between bands.
for (const [what, width, height, scale] of [
  ['a phone', 844, 390, 3],
  ['a tablet', 1180, 820, 2],
]) {
  test(`on ${what} the splash takes over the loading glass where the page left it, filling on from half`, async () => {
    const shoot = async (url, held) => {
      const context = await browser.newContext({
        viewport: { width, height },
        deviceScaleFactor: scale,
        isMobile: true,
        hasTouch: true,
        reducedMotion: 'reduce',
      });
      const page = await context.newPage();
      if (held)
        await page.addInitScript(() => {
          window.Module = { noInitialRun: true };
        });
      await page.goto(url);
      let box = null;
      if (held) {
        // The game held back, the page's picture as it stands once every byte it waits for has
        // come (held, the game never asks for some of them): half full.
        await page.waitForFunction(
          () => Number(document.getElementById('jm-bar').getAttribute('width')) > 30,
        );
        await page.evaluate(() => {
          const bar = document.getElementById('jm-bar'),
            juice = document.getElementById('jm-juice');
          bar.setAttribute('width', '68');
          juice.setAttribute('y', String(198 - 77));
          // Bytes still on their way (on a busy machine) would move them back to what has come,
          // short of half, before the picture is taken: 1372 pixels more of the phone's glass.
          bar.setAttribute = juice.setAttribute = () => {};
        });
        box = await page.locator('#jm-stage svg').boundingBox();
      } else {
        await page.waitForFunction(
          () => window.jm.frames >= 1 && document.getElementById('jm-loading').hidden,
        );
        await page.waitForTimeout(300);
      }
      const { PNG } = await import('pngjs');
      const png = PNG.sync.read(await page.screenshot());
      await context.close();
      return { png, box };
    };
    const { png: cover, box } = await shoot(`${server.url}?mute`, true);
    const { png: splash } = await shoot(`${server.url}?mute&frames=1`, false);
    const [x0, y0] = [Math.round(box.x * scale), Math.round(box.y * scale)];
    const [w, h] = [Math.round(box.width * scale), Math.round(box.height * scale)];
    let differ = 0,
      drawn = 0;
    for (let y = y0; y < y0 + h; ++y) {
      for (let x = x0; x < x0 + w; ++x) {
        const i = (y * cover.width + x) * 4;
        // Edges may fall a device pixel apart (the page and the game round differently): a pixel
        // changed when nothing within one pixel of it in the splash looks like it.
        let near = Infinity;
        for (let dy = -1; dy <= 1; ++dy) {
          for (let dx = -1; dx <= 1; ++dx) {
            const j = ((y + dy) * cover.width + x + dx) * 4;
            near = Math.min(
              near,
              Math.max(...[0, 1, 2].map((c) => Math.abs(cover.data[i + c] - splash.data[j + c]))),
            );
          }
        }
        if (near > 48) ++differ;
        if (cover.data[i] !== 0xff || cover.data[i + 1] !== 0xf4 || cover.data[i + 2] !== 0xdc)
          ++drawn;
      }
    }
    assert.ok(drawn > 0.3 * w * h, `the glass covers ${drawn} of the ${w * h} pixels of its box`);
    // The page's two bubbles are all the splash leaves out.
    assert.ok(
      differ < 0.006 * w * h,
      `${differ} of the glass's ${w * h} pixels changed at the hand-over`,
    );
  });
}

// The drawing side is on the page before the game's code has arrived; a screen that changes
// meanwhile is one the first frame is planned for, not a broken start.
test("a phone turned while the game's code is on its way loads on into the game, drawn for the turned screen", async () => {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route(/\/juicemaker(-compat)?\.wasm$/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(`${server.url}?mute`);
  await page.waitForFunction(() => window.jmCanvas && window.Module?._jm_canvas_redraw);
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.jm.status), 'loading');
  release();
  await running(page);
  assert.deepEqual(await page.evaluate(() => window.jmCanvas.outputSize().slice(0, 2)), [
    844 * 3,
    390 * 3,
  ]);
  await context.close();
});
