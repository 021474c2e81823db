// What a first visit looks like on a slow connection, and what it costs: for each network
// (none, Chromium's "Fast 3G" and "Slow 3G" figures), the time from navigation to the first
// thing painted and to the game's first drawn frame; then the requests and bytes a first visit
// costs at the server, page and offline worker together (brotli -q 11, as a static host sends
// them; an answer of 304 sends no file).
// With --langs, the bytes are counted for a first visit in each language (?lang=CODE).
//   node bench/web/loading.mjs [--runs N] [--networks none,fast3g,slow3g] [--langs en,de,ja]
import { join } from 'node:path';
import { launch } from '../../tests/web/lib/browser.mjs';
import { networks, throttle } from '../../tests/web/lib/network.mjs';
import { serve } from '../../tests/web/lib/server.mjs';
import { requireSite } from '../../tests/web/lib/site.mjs';
import { sentSize } from '../../tests/web/lib/sent_size.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const runs = Number(arg('--runs', 3));
const chosen = arg('--networks', 'none,fast3g,slow3g').split(',').filter(Boolean);
const languages = arg('--langs', '').split(',').filter(Boolean);
const site = requireSite();

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fmt = (xs) =>
  xs.length
    ? `${median(xs).toFixed(0).padStart(6)} ms (${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)})`
    : '     –';

const brotli = (file) => sentSize(join(site, file));

const server = await serve(site);
const browser = await launch();
try {
  console.log(`navigation → first paint / first game frame, first visits, ${runs} runs each:`);
  for (const name of chosen) {
    const paint = [],
      frame = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
      const page = await context.newPage();
      await throttle(page, name);
      await page.goto(`${server.url}?mute`, { waitUntil: 'commit' });
      await page.waitForFunction(() => window.jm && window.jm.firstFrameMs !== null, null, {
        timeout: 240_000,
        polling: 50,
      });
      // The browser reports a paint once it is on the screen, a little after it happened.
      const t = await page.evaluate(async () => {
        for (
          let i = 0;
          i < 40 && !performance.getEntriesByName('first-contentful-paint').length;
          ++i
        )
          await new Promise((r) => setTimeout(r, 50));
        return {
          paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
          frame: window.jm.firstFrameMs,
        };
      });
      if (t.paint !== null) paint.push(t.paint);
      frame.push(t.frame);
      await context.close();
    }
    console.log(
      `  ${networks[name].label.padEnd(10)} first paint ${fmt(paint)}   first frame ${fmt(frame)}`,
    );
  }

  for (const lang of languages.length ? languages : [null]) await firstVisitBytes(lang);
} finally {
  await browser.close();
  await server.close();
}

// Everything the server sends while a first visit settles: the page, then the worker.
async function firstVisitBytes(lang) {
  const context = await browser.newContext({ viewport: { width: 1334, height: 750 } });
  const page = await context.newPage();
  const from = server.answered.length;
  await page.goto(lang ? `${server.url}?lang=${lang}` : server.url);
  await page.waitForFunction(
    () => navigator.serviceWorker.controller?.state === 'activated',
    null,
    {
      timeout: 60_000,
    },
  );
  for (let quiet = 0; quiet < 3000;) {
    const before = server.answered.length;
    await new Promise((r) => setTimeout(r, 250));
    quiet = server.answered.length === before ? quiet + 250 : 0;
  }
  const answers = server.answered.slice(from);
  await context.close();
  let raw = 0,
    sent = 0;
  const whole = new Map(),
    others = new Map();
  for (const a of answers) {
    if (a.status === 200 && a.file) {
      const b = brotli(a.file);
      raw += b.raw;
      sent += b.sent;
      whole.set(a.file, (whole.get(a.file) ?? 0) + 1);
    } else {
      others.set(a.status, (others.get(a.status) ?? 0) + 1);
    }
  }
  const twice = [...whole].filter(([, n]) => n > 1);
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  console.log(
    `\na first visit${lang ? ` in ${lang}` : ''}, page and worker: ${answers.length} requests, ${whole.size} files sent, ` +
      `${kb(sent)} brotli (${kb(raw)} raw; ${sent.toLocaleString('en')} B brotli)`,
  );
  const largest = [...whole.keys()].sort((a, b) => brotli(b).sent - brotli(a).sent).slice(0, 8);
  console.log(`  largest: ${largest.map((f) => `${f} ${kb(brotli(f).sent)}`).join(', ')}`);
  console.log(
    `  sent more than once: ${twice.length ? twice.map(([f, n]) => `${f} ×${n}`).join(', ') : 'none'}`,
  );
  console.log(
    `  other answers: ${others.size ? [...others].map(([s, n]) => `${s} ×${n}`).join(', ') : 'none'}`,
  );
}
