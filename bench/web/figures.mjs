// The web build's figures: what a first visit downloads (brotli -q 11, as a static host
// sends it) per kind of file against the 1 MB budget, and the time from navigation to the
// first drawn frame of the splash scene in headless Chromium.
//   node bench/web/figures.mjs [--runs N]     (site from build-web/site, or JM_SITE)
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { launch } from '../../tests/web/lib/browser.mjs';
import { serve } from '../../tests/web/lib/server.mjs';
import { requireSite, waitForEnd } from '../../tests/web/lib/site.mjs';

const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 9;
const site = requireSite();
const budget = 1024 * 1024;

function kindOf(file) {
  if (file.endsWith('.wasm')) return 'wasm';
  if (file.startsWith('icons/') || file === 'manifest.webmanifest' || file === 'sw.js')
    return 'install';
  if (file === 'index.html' || file === 'files.json') return 'page';
  if (file.endsWith('.js')) return 'script';
  if (file.startsWith('scenes/') || file.endsWith('.data')) return 'scene files';
  if (file.startsWith('pictures')) return 'pictures'; // pictures/** and a bundle of them
  if (file.startsWith('fonts/')) return 'font';
  if (file.startsWith('sounds/')) return /music/.test(file) ? 'music' : 'sounds';
  return 'page';
}

const brotli = (bytes) =>
  brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }).length;

// A host sends a file compressed only when that makes it smaller (pictures in PNG, sound in
// Opus are compressed already).
function sizes(files) {
  const byKind = new Map();
  for (const f of files) {
    const bytes = readFileSync(join(site, f));
    const k = byKind.get(kindOf(f)) ?? { files: 0, raw: 0, sent: 0 };
    k.files += 1;
    k.raw += bytes.length;
    k.sent += Math.min(bytes.length, brotli(bytes));
    byKind.set(kindOf(f), k);
  }
  return byKind;
}

const kb = (n) => (n / 1024).toFixed(1).padStart(8) + ' KB';

function printSizes(title, byKind) {
  console.log(`\n${title}`);
  console.log('  kind          files       raw        brotli');
  let raw = 0,
    sent = 0;
  for (const [kind, k] of [...byKind].sort((a, b) => b[1].sent - a[1].sent)) {
    console.log(`  ${kind.padEnd(12)} ${String(k.files).padStart(5)} ${kb(k.raw)} ${kb(k.sent)}`);
    raw += k.raw;
    sent += k.sent;
  }
  console.log(
    `  ${'total'.padEnd(12)}       ${kb(raw)} ${kb(sent)}  = ${((100 * sent) / budget).toFixed(0)} % of the 1 MB budget`,
  );
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const listed = JSON.parse(readFileSync(join(site, 'files.json'), 'utf8')).filter((f) =>
  statSync(join(site, f)).isFile(),
);
printSizes('the whole site (files.json):', sizes(listed));
// The worker fetches everything it keeps on the first visit, so that is what a first visit
// costs, whatever the round itself asks for.
const worker = readFileSync(join(site, 'sw.js'), 'utf8');
// (in Chromium: the build of the game's code with the browser's own exceptions, not the other)
const kept = JSON.parse(worker.slice(worker.indexOf('['), worker.indexOf('];') + 1)).filter(
  (f) => !f.startsWith('juicemaker-compat.'),
);
printSizes('a first visit: what the offline worker keeps, and sw.js:', sizes([...kept, 'sw.js']));

const server = await serve(site);
const browser = await launch();
try {
  // What a round really fetches, with the worker kept out so it cannot fetch ahead.
  const context = await browser.newContext({
    serviceWorkers: 'block',
    viewport: { width: 1334, height: 750 },
  });
  const page = await context.newPage();
  const before = server.requests.length;
  const end = await waitForEndAfter(page, `${server.url}?autoplay&speed=8`);
  if (end.status !== 'done') throw new Error(`the robot's round ended "${end.status}"`);
  const fetched = [
    ...new Set(server.requests.slice(before).map((p) => p.replace(/^\//, '') || 'index.html')),
  ].filter((f) => listed.includes(f));
  await context.close();
  printSizes(
    `what one robot round fetched without the worker (${fetched.length} files):`,
    sizes(fetched),
  );

  // Start: every run in a fresh context, so nothing is cached and no worker is installed.
  const cold = [],
    warm = [];
  for (let i = 0; i < runs; ++i) {
    const ctx = await browser.newContext({ viewport: { width: 1334, height: 750 } });
    const p = await ctx.newPage();
    cold.push(await firstFrameAfter(p, server.url));
    await p.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 10_000 });
    warm.push(await firstFrameAfter(p, server.url));
    await ctx.close();
  }
  const fmt = (xs) =>
    `median ${median(xs).toFixed(0)} ms (min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)})`;
  console.log(`\nnavigation → first drawn splash frame, ${runs} runs:`);
  console.log(`  first visit (empty cache):       ${fmt(cold)}`);
  console.log(`  next visit (from the worker):    ${fmt(warm)}`);
} finally {
  await browser.close();
  await server.close();
}

async function waitForEndAfter(page, url) {
  await page.goto(url);
  return waitForEnd(page, 120_000);
}

async function firstFrameAfter(page, url) {
  await page.goto(url);
  await page.waitForFunction(
    () => performance.getEntriesByName('jm-first-frame').length > 0,
    null,
    {
      timeout: 10_000,
      polling: 20,
    },
  );
  return page.evaluate(() => performance.getEntriesByName('jm-first-frame')[0].startTime);
}
