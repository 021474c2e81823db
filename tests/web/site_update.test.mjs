// The offline worker on a two-file stand-in site: a new version reaches the player on the
// next visit, whole, and a page never gets files of two versions.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildPwa } from '../../web/pwa/build-pwa.mjs';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

// `early.txt` is read as the page starts, `late.txt` only when asked, like a picture of a
// later scene. Of two languages' words, the page at ?xx reads xx's as it starts, and lets the
// worker in once they are here, as the game's page does once it has settled.
function standInSite(dir, version) {
  mkdirSync(join(dir, 'lang'), { recursive: true });
  writeFileSync(
    join(dir, 'index.html'),
    `<!doctype html><title>${version}</title>\n<script>window.early = fetch('early.txt').then((r) => r.text());\n` +
      `if (location.search === '?xx') {\n  const words = fetch('lang/xx.mo').then((r) => r.text());\n` +
      `  window.jmPage = { whenSettled: (then) => words.then(then) };\n}</script>\n` +
      `<script src="js/register.js"></script>\n`,
  );
  writeFileSync(join(dir, 'early.txt'), version);
  writeFileSync(join(dir, 'late.txt'), version);
  for (const code of ['xx', 'yy'])
    writeFileSync(join(dir, `lang/${code}.mo`), `${code} ${version}`);
  writeFileSync(
    join(dir, 'files.json'),
    JSON.stringify(['index.html', 'early.txt', 'late.txt', 'lang/xx.mo', 'lang/yy.mo']),
  );
  return buildPwa(dir).version;
}

const seen = (page) =>
  page.evaluate(async () => ({
    page: document.title,
    early: await window.early,
    late: await (await fetch('late.txt')).text(),
    caches: (await caches.keys()).filter((n) => n.startsWith('jm-')).sort(),
  }));

const controlled = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');

// Two versions of the stand-in site, served from the first, with a browser; all gone after `t`.
async function twoVersions(t) {
  const root = mkdtempSync(join(tmpdir(), 'jm-sw-'));
  const v1 = standInSite(join(root, 'v1'), 'v1');
  const v2 = standInSite(join(root, 'v2'), 'v2');
  const server = await serve(join(root, 'v1'));
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    await server.close();
    rmSync(root, { recursive: true, force: true });
  });
  return { root, v1, v2, server, browser };
}

test('a new version replaces the old one whole on the next visit, and then plays offline', async (t) => {
  const { root, v1, v2, server, browser } = await twoVersions(t);
  assert.notEqual(v1, v2, 'a changed file must give a new cache name');
  assert.equal(standInSite(join(root, 'v1-again'), 'v1'), v1, 'the same files give the same name');

  const context = await browser.newContext();
  let page = await context.newPage();

  await page.goto(server.url);
  await controlled(page);
  assert.deepEqual(await seen(page), { page: 'v1', early: 'v1', late: 'v1', caches: [`jm-${v1}`] });

  // The host gets the new version while the player is away.
  server.setRoot(join(root, 'v2'));
  await page.reload();
  await page.waitForFunction(() => window.jmPwa.registration?.waiting);
  assert.deepEqual(
    await seen(page),
    { page: 'v1', early: 'v1', late: 'v1', caches: [`jm-${v1}`, `jm-${v2}`].sort() },
    'the visit that finds the update keeps playing the version it started with',
  );

  // Coming back: the page may start on the old files, but it ends on the new ones only.
  await page.reload();
  await page.waitForFunction(() => document.title === 'v2' && navigator.serviceWorker.controller);
  assert.deepEqual(await seen(page), { page: 'v2', early: 'v2', late: 'v2', caches: [`jm-${v2}`] });

  await context.setOffline(true);
  await page.close();
  page = await context.newPage();
  await page.goto(`${server.url}?some&options=1`);
  assert.deepEqual(await seen(page), { page: 'v2', early: 'v2', late: 'v2', caches: [`jm-${v2}`] });
});

// The languages' words each of the site's caches holds.
const wordsKept = (page) =>
  page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('jm-')).sort();
    const paths = async (n) =>
      (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname);
    return Promise.all(
      names.map(async (n) => (await paths(n)).filter((p) => p.startsWith('/lang/')).sort()),
    );
  });

test("a language's words are kept once a page has read them, also by the next version, and no other language's", async (t) => {
  const { root, v2, server, browser } = await twoVersions(t);
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${server.url}?xx`);
  await controlled(page);
  assert.deepEqual(await wordsKept(page), [['/lang/xx.mo']]);

  // The next version comes on a visit whose page has not read them (yet): they are still its
  // language's, and come along, this version's bytes of them.
  server.setRoot(join(root, 'v2'));
  const from = server.requests.length;
  await page.goto(server.url);
  await page.waitForFunction(() => window.jmPwa.registration?.waiting);
  assert.ok(
    !server.requests.slice(from).includes('/lang/yy.mo'),
    "the other language's words were fetched",
  );
  await page.reload();
  await page.waitForFunction(() => document.title === 'v2' && navigator.serviceWorker.controller);
  assert.deepEqual((await seen(page)).caches, [`jm-${v2}`]);
  assert.deepEqual(await wordsKept(page), [['/lang/xx.mo']]);
  await context.setOffline(true);
  assert.equal(await page.evaluate(() => fetch('lang/xx.mo').then((r) => r.text())), 'xx v2');
});

test('a waiting version never reloads a page being played, also when a second page opens', async (t) => {
  const { root, v1, v2, server, browser } = await twoVersions(t);
  const context = await browser.newContext();
  const playing = await context.newPage();
  await playing.goto(server.url);
  await controlled(playing);
  server.setRoot(join(root, 'v2'));
  await playing.reload();
  await playing.waitForFunction(() => window.jmPwa.registration?.waiting);
  // A child is playing here.
  await playing.mouse.click(20, 20);
  await playing.evaluate(() => {
    window.round = 'in play';
  });

  const second = await context.newPage();
  await second.goto(server.url);
  await second.waitForFunction(() => window.jmPwa.registration?.waiting);
  await second.waitForTimeout(1500); // time for the swap the second page's start asks for
  assert.equal(await playing.evaluate(() => window.round), 'in play', 'the round was reloaded');
  const both = [`jm-${v1}`, `jm-${v2}`].sort();
  assert.deepEqual(await seen(playing), { page: 'v1', early: 'v1', late: 'v1', caches: both });
  assert.deepEqual(await seen(second), { page: 'v1', early: 'v1', late: 'v1', caches: both });

  // Once no page plays the old version, the next start is on the new one.
  await playing.close();
  await second.close();
  const next = await context.newPage();
  await next.goto(server.url);
  await next.waitForFunction(() => document.title === 'v2' && navigator.serviceWorker.controller);
  assert.deepEqual(await seen(next), { page: 'v2', early: 'v2', late: 'v2', caches: [`jm-${v2}`] });
});

// How an update of the worker's own script can arrive damaged; `whole` is the script as built.
const damagedWorkers = {
  'cut in half': (whole) => whole.slice(0, Math.floor(whole.length / 2)),
  'cut after its first line': (whole) => whole.slice(0, whole.indexOf('\n') + 1),
  'cut before its last line': (whole) => whole.slice(0, whole.trimEnd().lastIndexOf('\n') + 1),
  // As the site's own script was cut in half: a worker without the handlers that come later.
  'cut inside a comment': (whole) => whole.slice(0, whole.indexOf('//', whole.length / 2) + 5),
  'with a syntax error': (whole) => whole.replace('addEventListener', 'addEventListener)('),
};

describe('a worker update that did not arrive whole never takes over', { concurrency: 3 }, () => {
  for (const [how, damage] of Object.entries(damagedWorkers)) {
    test(`one ${how}: the installed version keeps playing offline`, async (t) => {
      const { root, v1, server, browser } = await twoVersions(t);
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(server.url);
      await controlled(page);

      const script = join(root, 'v1', 'sw.js');
      writeFileSync(script, damage(readFileSync(script, 'utf8')));
      // Whatever the browser made of the update (refused it, or installed it), it has settled.
      await page.evaluate(() => window.jmPwa.registration.update().catch(() => {}));
      await page.waitForFunction(() => !window.jmPwa.registration.installing, null, {
        timeout: 10_000,
      });
      await context.setOffline(true);
      await page.close();
      // A waiting version takes over once no page is open; the next visit comes after that.
      await new Promise((r) => setTimeout(r, 500));
      for (const visit of ['next', 'one after']) {
        const next = await context.newPage();
        const opened = await next.goto(server.url).then(
          () => 'opened',
          (e) => e.message,
        );
        assert.equal(opened, 'opened', `the ${visit} visit`);
        assert.deepEqual(await seen(next), {
          page: 'v1',
          early: 'v1',
          late: 'v1',
          caches: [`jm-${v1}`],
        });
        await next.close();
      }
    });
  }
});

test('the worker generator refuses a file list that is missing or names absent files', () => {
  const dir = mkdtempSync(join(tmpdir(), 'jm-sw-bad-'));
  try {
    assert.throws(() => buildPwa(dir), /files\.json: missing/);
    writeFileSync(join(dir, 'files.json'), '{"index.html": 1}');
    assert.throws(() => buildPwa(dir), /files\.json: expected a list of relative paths/);
    writeFileSync(join(dir, 'files.json'), '["index.html"]');
    assert.throws(() => buildPwa(dir), /lists "index\.html", which is not in the site/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
