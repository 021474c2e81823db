// What a first visit costs at the server in each browser engine, page and offline worker
// together, with the browser itself set to a locale as a family's would be: the requests, the
// files sent (and those sent more than once), their bytes raw and as a static host sends them
// (brotli -q 11; an answer of 304 sends no file), and which languages' catalogues and fonts came.
//   node bench/web/engines_first_visit.mjs [--engines chromium,firefox,webkit] [--locales en-US,ja-JP]
// The site is build-web/site (or JM_SITE) and is only served, never built here.
// WebKitGTK as its driver starts it keeps no HTTP cache at all: the same file fetched twice goes
// to the host twice, even sent with max-age and an ETag, even asked for with force-cache or
// only-if-cached. So there the offline worker, which takes what the page fetched from the
// browser's cache and asks the host only for what is not in it, gets every file the page
// fetched a second time: a figure of the driven browser, not of the worker nor of Safari.
import { join } from 'node:path';
import { engineNames, startEngine } from '../../tests/web/lib/engines.mjs';
import { serve } from '../../tests/web/lib/server.mjs';
import { requireSite } from '../../tests/web/lib/site.mjs';
import { sentSize } from '../../tests/web/lib/sent_size.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return (i > 0 ? process.argv[i + 1] : fallback).split(',').filter(Boolean);
};
const engines = arg('--engines', engineNames.join(','));
const locales = arg('--locales', 'en-US,ja-JP');
for (const e of engines)
  if (!engineNames.includes(e))
    throw new Error(`--engines: no engine "${e}" (${engineNames.join(', ')})`);
const site = requireSite();

const size = (file) => sentSize(join(site, file));

// Waits until the server has heard nothing for `ms`.
async function quiet(server, ms) {
  for (let still = 0; still < ms;) {
    const before = server.answered.length;
    await new Promise((r) => setTimeout(r, 250));
    still = server.answered.length === before ? still + 250 : 0;
  }
}

const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const server = await serve(site);
try {
  for (const name of engines) {
    for (const locale of locales) {
      const engine = await startEngine(name, { locale });
      try {
        const page = await engine.newPage({ width: 1334, height: 750 });
        const from = server.answered.length;
        await page.goto(`${server.url}?mute`);
        await page.waitFor(() => navigator.serviceWorker.controller?.state === 'activated', null, {
          timeout: 60_000,
        });
        await quiet(server, 3000);
        await page.close();
        const answers = server.answered.slice(from);
        const files = answers.filter((a) => a.status === 200 && a.file).map((a) => a.file);
        const whole = [...new Set(files)];
        const twice = whole.filter((f) => files.indexOf(f) !== files.lastIndexOf(f));
        const raw = files.reduce((n, f) => n + size(f).raw, 0);
        const sent = files.reduce((n, f) => n + size(f).sent, 0);
        const languages = [
          ...new Set(whole.filter((f) => f.startsWith('lang/') || f.startsWith('fonts/'))),
        ].sort();
        console.log(
          `${name} in ${locale}: ${answers.length} requests, ${whole.length} files (${twice.length} more than once), ` +
            `${kib(sent)} brotli, ${kib(raw)} raw`,
        );
        console.log(`  catalogues and fonts: ${languages.join(' ')}`);
        if (twice.length) console.log(`  sent more than once: ${twice.join(' ')}`);
      } finally {
        await engine.close();
      }
    }
  }
} finally {
  await server.close();
}
