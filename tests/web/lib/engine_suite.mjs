// What every browser engine must do with the game, written once and run for each engine by its
// own test file (firefox.test.mjs, webkit.test.mjs), so the engines run side by side.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { desktopTrace, positions } from './desktop.mjs';
import { startEngine } from './engines.mjs';
import { compare, decode, diffImage } from './pixels.mjs';
import { serve } from './server.mjs';
import { eventsOf, requireSite, roundScenes, scenes } from './site.mjs';

const finished = ['done', 'failed', 'stuck', 'error'];

export async function playIn(page, base, query, timeout = 60_000) {
  await page.goto(`${base}?${query}`);
  await page.waitFor((f) => window.jm && f.includes(window.jm.status), finished, {
    timeout,
    interval: 100,
  });
  return page.evaluate(() => ({
    status: window.jm.status,
    exitCode: window.jm.exitCode,
    trace: window.jm.trace,
  }));
}

// The events that tell what the child did and made, in order; the same robot on the same
// frames makes the same list in every engine and on the desktop. (Keys sorted: WebDriver
// hands objects back in an order of its own.)
const story = (trace) =>
  trace
    .filter((e) => ['scene', 'state', 'tap', 'press', 'contact', 'robot'].includes(e.ev))
    .map((e) => JSON.stringify(e, Object.keys(e).sort()));

const round = [
  '--fruit',
  'mango',
  '--blender',
  '3',
  '--glass',
  '4',
  '--topping',
  'cream2',
  '--straw',
  '3',
];
const roundQuery = 'fruit=mango&blender=3&glass=4&topping=cream2&straw=3';

// A frame in the middle of pouring: the jug has been on the glass for this many frames.
const POURING_FRAMES = 110;

// Where the pour starts in a round of the juice scene played by the robot, from the desktop.
async function pourFrame() {
  const trace = await desktopTrace([
    '--scene',
    'Juicemaking',
    '--set',
    'selecteditem=cherry',
    '--autoplay',
    '--glass',
    '2',
    '--max-seconds',
    '40',
  ]);
  const poured = eventsOf(trace, 'contact').find(
    (e) => /jug$/.test(e.target) && /^glass\dback$/.test(e.item),
  );
  assert.ok(poured, 'the desktop robot never put the jug on a glass');
  return poured.frame + POURING_FRAMES;
}

// frames: the scenes as a child first sees them, and the juice going into the glass; every
// one drawn by this engine and by Chromium from the same game frame.
export const frames = [
  { name: 'Splash', query: 'scene=Splash' },
  { name: 'MainMenu', query: 'scene=MainMenu' },
  { name: 'SelectionScene', query: 'scene=SelectionScene' },
  { name: 'CuttingScene', query: 'scene=CuttingScene&set=selecteditem=mango' },
  { name: 'Juicemaking', query: 'scene=Juicemaking&set=selecteditem=cherry' },
  { name: 'Topping', query: 'scene=Topping&set=selecteditem=grapes&set=glass=glass2' },
  {
    name: 'mid-pour',
    query: 'scene=Juicemaking&set=selecteditem=cherry&autoplay&glass=2&speed=4',
    pour: true,
  },
];

async function frameOf(engine, base, query, count) {
  const page = await engine.newPage({ width: 1334, height: 750 });
  try {
    const run = await playIn(page, base, `${query}&frames=${count}&trace&mute`, 60_000);
    assert.equal(run.status, 'done', `${engine.name}: ${JSON.stringify(run.trace.at(-1))}`);
    // A frame whose pictures are still arriving is held back; the last drawn one is shown.
    await page.waitFor(() => window.jmCanvas.settled());
    assert.deepEqual(await page.errors(), [], `${engine.name} logged errors`);
    return await page.canvasPng();
  } finally {
    await page.close();
  }
}

// The host keeps back its answers to `path` (a file of the site) until release(), which sends
// the file whole to those who asked meanwhile and lets the site answer from then on.
function holdBack(server, path, type) {
  const waiting = [];
  let asked = 0;
  server.answer(`/${path}`, (req, res, root) => {
    ++asked;
    waiting.push(() => {
      res.setHeader('content-type', type);
      res.end(readFileSync(join(root, path)));
    });
  });
  return {
    asked: () => asked,
    release() {
      server.answer(`/${path}`, null);
      waiting.splice(0).forEach((send) => send());
    },
  };
}

// Waits here, not in a page, for what the host has seen.
async function until(check, what, timeout = 10_000) {
  for (const end = Date.now() + timeout; !check();) {
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting until ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// limits: for each frame's name, the mean difference (of 255) and share of differing 8x8
// blocks this engine may show against Chromium. storage: what the engine answers when the page
// asks to keep its stored values ('persistent', 'best-effort', or 'unavailable' without the
// storage manager). code: the build of the game's code the page runs there ('juicemaker', with
// the engine's own wasm exceptions, or 'juicemaker-compat', with emulated ones). painting:
// where its frames are painted ('worker', or 'page' where a worker-owned canvas crashed).
export function engineSuite(name, limits, { storage, code, painting }) {
  describe(`the game in ${name}`, () => {
    let engine, chromium, server;
    const out = join(tmpdir(), `jm-engine-${name}`);
    before(async () => {
      server = await serve(requireSite());
      [engine, chromium] = await Promise.all([startEngine(name), startEngine('chromium')]);
      mkdirSync(out, { recursive: true });
    });
    after(async () => {
      await engine?.close();
      await chromium?.close();
      await server?.close();
    });

    test('every scene and a frame mid-pour look as in Chromium', async (t) => {
      const pour = await pourFrame();
      const failures = [];
      for (const f of frames) {
        const count = f.pour ? pour : 1;
        const [mine, theirs] = await Promise.all([
          frameOf(engine, server.url, f.query, count),
          frameOf(chromium, server.url, f.query, count),
        ]);
        const d = compare(decode(mine), decode(theirs));
        const limit = limits[f.name];
        t.diagnostic(
          `${name} ${f.name}: mean difference ${d.mean.toFixed(3)} of 255, ${(100 * d.blocks).toFixed(2)} % of blocks`,
        );
        if (d.mean > limit.mean || d.blocks > limit.blocks) {
          failures.push(
            `${f.name}: mean ${d.mean.toFixed(3)} (limit ${limit.mean}), blocks ${(100 * d.blocks).toFixed(2)} % (limit ${100 * limit.blocks} %)`,
          );
          writeFileSync(join(out, `${f.name}-${name}.png`), mine);
          writeFileSync(join(out, `${f.name}-chromium.png`), theirs);
          writeFileSync(join(out, `${f.name}-diff.png`), diffImage(decode(mine), decode(theirs)));
        }
      }
      assert.deepEqual(failures, [], `frames unlike Chromium's (see ${out})`);
    });

    // Letters a kerning font pulls together (WebKit kerned them to 132 px against 143 px): a
    // line measured shorter or longer wraps elsewhere. Whole-pixel advances (WebKitGTK on a
    // screen of scale 1) may add a pixel here; the game measures its lines larger for that.
    test('the game font measures a line as in Chromium', async () => {
      const width = async (e) => {
        const page = await e.newPage({ width: 800, height: 600 });
        try {
          await page.goto(`${server.url}?scene=Splash&frames=1&mute`);
          await page.waitFor(() => window.jmCanvas?.stats().fontLoaded);
          return await page.evaluate(() => {
            // The page names each font it loads a family of its own (one a language).
            const face = [...document.fonts].find(
              (f) => f.family.startsWith('JuiceMakerText') && f.status === 'loaded',
            );
            if (!face) return NaN;
            const g = document.createElement('canvas').getContext('2d');
            g.font = `bold 40px ${face.family}`;
            if ('fontKerning' in g) g.fontKerning = 'none';
            return g.measureText('AVAWAV').width;
          });
        } finally {
          await page.close();
        }
      };
      const [mine, theirs] = await Promise.all([width(engine), width(chromium)]);
      assert.ok(
        Math.abs(mine - theirs) <= 1,
        `"AVAWAV" at 40 px: ${mine} px in ${name}, ${theirs} px in Chromium`,
      );
    });

    // On a slow line the font comes after the first texts were measured in a stand-in font,
    // which is wider: once it is here, they are laid out again in it, as if it had been first.
    test('a text measured before its font arrived is laid out in the font once it is here', async () => {
      // The bundle of pictures is held back too, until the page has loaded: the game, and so
      // its font, cannot start before it, and a font asked for while a page loads holds up
      // WebKit's load, for which its driver waits.
      const bundle = holdBack(server, 'pictures.json', 'application/json');
      const font = holdBack(server, 'fonts/ComicNeueUnkerned-Bold.otf', 'font/otf'); // English's
      const page = await engine.newPage({ width: 1334, height: 750 });
      let late;
      try {
        await page.goto(`${server.url}?scene=Splash&frames=1&trace&mute`);
        await until(() => bundle.asked() > 0, 'the page asked for its pictures');
        bundle.release();
        await page.waitFor((f) => window.jm && f.includes(window.jm.status), finished, {
          timeout: 60_000,
        });
        assert.equal(await page.evaluate(() => window.jm.status), 'done');
        // Its request may still be on the way to the host.
        await until(() => font.asked() > 0, 'the page asked for its font');
        assert.equal(font.asked(), 1, 'the page asked for its font once');
        assert.equal(
          await page.evaluate(() => window.jmCanvas.settled()),
          false,
          'the frame waits for its font',
        );
        font.release();
        await page.waitFor(() => window.jmCanvas.settled());
        assert.deepEqual(await page.errors(), [], `${name} logged errors`);
        late = await page.canvasPng();
      } finally {
        bundle.release();
        font.release();
        await page.close();
      }
      const d = compare(
        decode(late),
        decode(await frameOf(chromium, server.url, 'scene=Splash', 1)),
      );
      assert.ok(
        d.mean <= limits.Splash.mean && d.blocks <= limits.Splash.blocks,
        `the splash with its font late: mean ${d.mean.toFixed(3)}, ${(100 * d.blocks).toFixed(2)} % of blocks against Chromium's`,
      );
    });

    test(`a privacy answer given by ${name === 'webkit' ? 'mouse' : 'finger'} is still known after a reload, in storage asked to be kept`, async () => {
      const where = await positions('MainMenu', 'wait 0.5\ndump privacyno\n');
      const page = await engine.newPage({ width: 1334, height: 750 });
      try {
        await page.goto(`${server.url}?scene=MainMenu&trace&mute`);
        await page.waitFor(() => window.jm?.frames > 40);
        // WebKit's driver delivers touch as mouse: there the same tap comes as a click, which
        // goes the same pointer route in the page.
        const at = await page.evaluate(
          ([x, y]) => window.jmScreen.toPage(x, y),
          [where.privacyno.x, where.privacyno.y],
        );
        await page.tap(at);
        await page.waitFor(() =>
          window.jm.trace.some((e) => e.ev === 'prefs' && e.key === 'privacy' && e.value === 1),
        );
        await page.reload();
        const read = await page.waitFor(() =>
          window.jm?.trace?.find((e) => e.ev === 'prefs' && e.key === 'privacy' && 'read' in e),
        );
        assert.equal(read.read, 1);
        // The answer is to outlast days away: the page asked for storage that is kept.
        assert.equal(await page.waitFor(() => window.jm.storage), storage);
        assert.deepEqual(await page.errors(), []);
      } finally {
        await page.close();
      }
    });

    test('after one visit, a whole robot round plays with no network, as on the desktop', async () => {
      // Offline, the game shows no advert: nor does the desktop told it is offline.
      const desktop = desktopTrace(['--autoplay', '--offline', ...round]);
      const page = await engine.newPage({ width: 1334, height: 750 });
      const empty = mkdtempSync(join(tmpdir(), 'jm-no-site-'));
      try {
        await page.goto(`${server.url}?mute`);
        await page.waitFor(() => navigator.serviceWorker.controller?.state === 'activated', null, {
          timeout: 30_000,
        });
        // No network: the engine's own switch where its driver has one, and for all of them a
        // host that has nothing any more, so whatever the game still asks for fails. Without
        // the switch the browser still says it is online, so the page's address says offline.
        if (engine.canGoOffline) await page.setOffline(true);
        server.setRoot(empty);
        const asked = server.requests.length;
        const query = `autoplay&trace&speed=8&mute&${roundQuery}${engine.canGoOffline ? '' : '&offline'}`;
        const run = await playIn(page, server.url, query, 120_000);
        assert.equal(run.status, 'done', JSON.stringify(run.trace.at(-1)));
        assert.equal(run.exitCode, 0);
        assert.deepEqual(scenes(run.trace), roundScenes);
        assert.deepEqual(
          story(run.trace),
          story(await desktop),
          'the same round as on the desktop',
        );
        assert.equal(
          await page.evaluate(() => window.jm.code),
          code,
          'the build of the code that played',
        );
        assert.equal(
          await page.evaluate(() => window.jmCanvas.painting()),
          painting,
          'where the frames were painted',
        );
        // The browser may still look for a new sw.js itself.
        assert.deepEqual(
          server.requests.slice(asked).filter((p) => p !== '/sw.js'),
          [],
          'the game asked the host',
        );
        assert.deepEqual(await page.errors(), []);
      } finally {
        server.setRoot(requireSite());
        await page.close();
        rmSync(empty, { recursive: true, force: true });
      }
    });
  });
}
