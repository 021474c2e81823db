// The game on a phone held sideways: a robot round in real time in headless Chromium emulating
// an 844 × 390 CSS px screen at 3× density with touch, the CPU slowed as a mid-range (4×) or a
// low-end (6×) phone would be. Prints the first frame of a first visit, round wall time against
// game time, per scene the frame intervals and how busy the page's main thread was, and the
// bytes the first visit cost at the server (page and offline worker together), as a static
// host sends them.
//   node bench/web/phone.mjs [--site DIR] [--vs DIR] [--rates 1,4,6] [--rounds N] [--json FILE]
//                            [--waiting SECONDS] [--profile DIR [--profile-rate R]] [--locale ja-JP]
//                            [--first-visits N]
// The site is build-web/site (or JM_SITE) and is only served, never built here. --vs names a
// second site (another branch's build) played in turns with the first. --waiting also opens a
// few screens and leaves them untouched that long: what a still screen costs. --profile also
// records, at one rate (default 4), a JavaScript/wasm CPU profile and a main-thread trace of
// each scene into DIR (open them in Chromium's DevTools) and prints where the time went; its
// figures are then slowed by the recording. --first-visits also opens the page N times a site
// and rate as a first visit and only waits for its first frame (sites in turns, A B then B A),
// printing each one's median and spread, the pairs' differences and when the page's scripts and
// the game's code had arrived: a first frame compared without a whole round each. --locale sets the phone's own language (the page
// then plays in it, as a family's phone set to it would); without it the phone is in English.
import { existsSync, mkdirSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism, loadavg } from 'node:os';
import { join, normalize, resolve, sep } from 'node:path';
import { repo } from '../../tests/web/lib/site.mjs';
import { serve as serveSite } from '../../web/serve.mjs';
import { summariseProfile, summariseTrace } from './phone_profile.mjs';
import { sentSize } from '../../tests/web/lib/sent_size.mjs';

const phone = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
// Longer than two display frames of 60 Hz: a frame the eye sees stutter (two frames of 33.3 ms
// are the steady 30 frames a second, counted apart by the median).
const longFrameMs = 34;
const traceCategories = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'v8',
  'v8.execute',
  'blink',
  'blink.console',
  'cc',
  'gpu',
  'disabled-by-default-v8.gc',
  'loading',
  'toplevel',
];

function options(argv) {
  const o = {
    site: resolve(process.env.JM_SITE ?? join(repo, 'build-web/site')),
    rates: [1, 4, 6],
    rounds: 1,
    vs: null,
    waiting: 0,
    json: null,
    profile: null,
    profileRate: 4,
    locale: 'en-US',
    firstVisits: 0,
  };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${name} needs a value`);
      return argv[++i];
    };
    if (name === '--site') o.site = resolve(value());
    else if (name === '--rates') o.rates = value().split(',').map(Number);
    else if (name === '--rounds') o.rounds = Number(value());
    else if (name === '--vs') o.vs = resolve(value());
    else if (name === '--waiting') o.waiting = Number(value());
    else if (name === '--json') o.json = value();
    else if (name === '--profile') o.profile = value();
    else if (name === '--profile-rate') o.profileRate = Number(value());
    else if (name === '--locale') o.locale = value();
    else if (name === '--first-visits') o.firstVisits = Number(value());
    else throw new Error(`unknown option ${name} (see the head of bench/web/phone.mjs)`);
  }
  if (!o.rates.length || o.rates.some((r) => !(r >= 1 && r <= 100)))
    throw new Error('--rates: numbers from 1 to 100, e.g. 1,4,6');
  // Rounds 0 leaves only what else was asked for (the waiting screens, the profile).
  if (!(Number.isInteger(o.rounds) && o.rounds >= 0))
    throw new Error('--rounds: a whole number from 0');
  if (!(o.waiting >= 0)) throw new Error('--waiting: seconds, 0 for none');
  if (!(Number.isInteger(o.firstVisits) && o.firstVisits >= 0))
    throw new Error('--first-visits: a whole number from 0');
  if (o.profile && !(o.profileRate >= 1)) throw new Error('--profile-rate: a number from 1');
  return o;
}

// What a static host sends for each file: brotli at its best when that is smaller (pictures in
// PNG and sound in Opus are compressed already). Worked out after the rounds, so compressing
// never competes with the browser for the machine.
const sent = (file) => sentSize(file);

// The site's own server, with every answer it gives noted: which file went out whole.
async function startServer(site) {
  const answered = [];
  const server = await serveSite(site, 0, '127.0.0.1');
  server.prependListener('request', (req, res) => {
    res.on('finish', () => {
      let path;
      try {
        path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      } catch {
        return;
      }
      let file = normalize(join(site, path));
      if (
        req.method === 'GET' &&
        res.statusCode === 200 &&
        (file === site || file.startsWith(site + sep))
      ) {
        if (statSync(file).isDirectory()) file = join(file, 'index.html');
        // What the worker asks for carries its own script as the referrer.
        const fromWorker = /\/sw\.js(\?|$)/.test(req.headers.referer ?? '');
        answered.push({ path, file, by: fromWorker ? 'worker' : 'page', at: Date.now() });
      } else {
        answered.push({ path, file: null, status: res.statusCode, at: Date.now() });
      }
    });
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    answered,
    close: () =>
      new Promise((ok) => {
        server.closeAllConnections();
        server.close(ok);
      }),
  };
}

// In the page before its own scripts: every animation frame in which the game drew, with its
// timestamp, how long the game's callback took and the scene it showed.
function recordFrames() {
  const rec = { ts: [], work: [], scene: [], scenes: [] };
  window.jmBench = rec;
  const request = window.requestAnimationFrame.bind(window);
  let drawn = 0,
    read = 0;
  window.requestAnimationFrame = (callback) =>
    request((ts) => {
      const began = performance.now();
      callback(ts);
      const jm = window.jm;
      if (!jm || jm.frames === drawn) return;
      drawn = jm.frames;
      for (; read < jm.trace.length; ++read) {
        const e = jm.trace[read];
        if (e.ev === 'scene')
          rec.scenes.push({
            name: e.name,
            t: e.t,
            frame: rec.ts.length,
            epochMs: performance.timeOrigin + ts,
          });
      }
      rec.ts.push(ts);
      rec.work.push(performance.now() - began);
      rec.scene.push(rec.scenes.length - 1);
    });
}

const median = (xs) => {
  if (!xs.length) return NaN;
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function metrics(cdp) {
  const { metrics: list } = await cdp.send('Performance.getMetrics');
  const m = Object.fromEntries(list.map((x) => [x.name, x.value]));
  return { epochMs: Date.now(), task: m.TaskDuration * 1000, script: m.ScriptDuration * 1000 };
}

const finished = ['done', 'failed', 'stuck', 'error'];

async function playRound(browser, server, rate, profileDir) {
  const context = await browser.newContext({ ...phone, locale: o.locale });
  await context.addInitScript(recordFrames);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  const firstRequest = server.answered.length;
  const loadBefore = loadavg()[0];
  const recorder = profileDir ? await startRecording(browser, page, cdp) : null;

  // Main-thread work, sampled a few times a second: enough to share it out between scenes.
  const samples = [];
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      try {
        samples.push(await metrics(cdp));
      } catch {
        break;
      }
      await new Promise((ok) => setTimeout(ok, 250));
    }
  })();

  if (recorder) await recorder.sceneStarted('(loading)');
  await page.goto(`${server.url}?autoplay`);
  let seenScenes = 0;
  const deadline = Date.now() + 20 * 60_000;
  let status;
  for (;;) {
    ({ status } = await page.evaluate(() => ({ status: window.jm?.status })));
    if (finished.includes(status)) break;
    if (Date.now() > deadline)
      throw new Error(`the round at ${rate}× has not ended after 20 minutes (status ${status})`);
    if (recorder) {
      const scenes = await page.evaluate(() => window.jmBench.scenes.map((s) => s.name));
      for (; seenScenes < scenes.length; ++seenScenes)
        await recorder.sceneStarted(scenes[seenScenes]);
    }
    await new Promise((ok) => setTimeout(ok, recorder ? 100 : 500));
  }
  sampling = false;
  await sampler;
  const profiles = recorder ? await recorder.stop() : [];

  const run = await page.evaluate(() => ({
    status: window.jm.status,
    firstFrameMs: window.jm.firstFrameMs,
    // Which build of the game's code the page chose (a site from before there were two: none).
    code: window.jm.code ?? 'juicemaker',
    dpr: window.devicePixelRatio,
    // (A site built before its canvas could belong to a worker tells it by the canvas itself.)
    backing: ((b) => [b.width, b.height])(
      window.jmCanvas.backing
        ? window.jmCanvas.backing()
        : (document.getElementById('jm-canvas') ?? document.querySelector('canvas')),
    ),
    // When frames reached the canvas: a worker that paints them may merge some.
    painted: window.jmCanvas.paintTimes ? window.jmCanvas.paintTimes() : null,
    canvas: window.jmCanvas.stats(),
    lastT: window.jm.trace.at(-1)?.t,
    bench: window.jmBench,
  }));
  if (run.status !== 'done')
    throw new Error(`the round at ${rate}× ended "${run.status}": ${errors.join('; ')}`);

  // The worker keeps the site in the background after the page has what it needs: a first
  // visit costs everything fetched until the server has been quiet for a while.
  await page.evaluate(() => navigator.serviceWorker?.ready.then(() => true)).catch(() => {});
  for (let quietFor = 0; quietFor < 1500;) {
    const before = server.answered.length;
    await new Promise((ok) => setTimeout(ok, 250));
    quietFor = server.answered.length === before ? quietFor + 250 : 0;
  }
  const requests = server.answered.slice(firstRequest);
  await context.close();
  return { rate, ...run, samples, requests, profiles, load: [loadBefore, loadavg()[0]] };
}

// A screen waiting for a child who does not touch it (the hand kept away): what its frames
// cost while nothing is asked of the game, measured after its first two seconds.
const waitingScreens = [
  { scene: 'MainMenu', query: 'scene=MainMenu' },
  { scene: 'SelectionScene', query: 'scene=SelectionScene' },
  { scene: 'Juicemaking', query: 'scene=Juicemaking&set=selecteditem=cherry' },
];

async function waitOn(browser, server, rate, screen, seconds) {
  // No worker: its filling of the cache would count as the screen's work.
  const context = await browser.newContext({ ...phone, locale: o.locale, serviceWorkers: 'block' });
  await context.addInitScript(recordFrames);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  await page.goto(`${server.url}?${screen.query}&no-hand&mute`);
  await page.waitForFunction(() => window.jm?.firstFrameMs > 0, null, {
    timeout: 120_000,
    polling: 250,
  });
  await new Promise((ok) => setTimeout(ok, 2000));
  const from = await metrics(cdp);
  const firstFrame = await page.evaluate(() => window.jmBench.ts.length);
  await new Promise((ok) => setTimeout(ok, seconds * 1000));
  const to = await metrics(cdp);
  const { ts, status } = await page.evaluate(() => ({
    ts: window.jmBench.ts,
    status: window.jm.status,
  }));
  await context.close();
  if (status !== 'running')
    throw new Error(`${screen.scene} at ${rate}× stopped waiting: "${status}"`);
  const intervals = intervalsAt(ts, Math.max(firstFrame, 1), ts.length);
  return {
    rate,
    scene: screen.scene,
    frames: ts.length - firstFrame,
    medianMs: median(intervals),
    long: intervals.filter((x) => x > longFrameMs).length,
    busy: (to.task - from.task) / (to.epochMs - from.epochMs),
  };
}

// A first visit up to its first frame, and when what it waited for had come: the page's own
// scripts (run in the order they came), the game's code and the frame.
async function firstVisit(browser, server, rate) {
  const context = await browser.newContext({ ...phone, locale: o.locale });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(`${server.url}?autoplay`);
  await page.waitForFunction(() => window.jm?.firstFrameMs > 0, null, {
    timeout: 120_000,
    polling: 50,
  });
  const visit = await page.evaluate(() => {
    const came = (pattern) =>
      Math.max(
        0,
        ...performance
          .getEntriesByType('resource')
          .filter((r) => pattern.test(r.name.split(/[?#]/)[0]))
          .map((r) => r.responseEnd),
      );
    return {
      firstFrameMs: window.jm.firstFrameMs,
      pageRead: performance.getEntriesByType('navigation')[0]?.domContentLoadedEventEnd,
      scriptsCame: came(/\/js\/[^/]+\.js$/),
      codeCame: came(/\.wasm$/),
    };
  });
  await context.close();
  return visit;
}

async function compareFirstVisits(rate) {
  const visits = sites.map(() => []);
  for (let i = 0; i < o.firstVisits; ++i) {
    const order = sites.map((_, k) => k);
    if (i % 2) order.reverse();
    for (const k of order) visits[k].push(await firstVisit(browser, servers[k], rate));
  }
  const frames = visits.map((v) => v.map((x) => x.firstFrameMs));
  console.log(`\nfirst visits at ${rate}×, ${o.firstVisits} a site, up to the first frame:`);
  frames.forEach((f, k) => {
    const sorted = [...f].sort((a, b) => a - b);
    console.log(
      `  ${sites.length > 1 ? `[${'AB'[k]}] ` : ''}first frame median ${ms(median(f))} ` +
        `(${ms(sorted[0])} – ${ms(sorted.at(-1))}): ${f.map((x) => x.toFixed(0)).join(' ')}`,
    );
    const phase = (name) => ms(median(visits[k].map((x) => x[name])));
    console.log(
      `      medians: page read ${phase('pageRead')}, its scripts came ${phase('scriptsCame')}, ` +
        `the game's code came ${phase('codeCame')}, from it to the first frame ` +
        `${ms(median(visits[k].map((x) => x.firstFrameMs - x.codeCame)))}`,
    );
  });
  if (sites.length > 1) {
    const diffs = frames[0].map((a, i) => a - frames[1][i]);
    const slower = diffs.filter((d) => d > 0).length;
    console.log(
      `  A − B, pair by pair: median ${ms(median(diffs))}, A slower in ${slower} of ${diffs.length}`,
    );
  }
}

// One scene after another: a CPU profile and a trace each, stopped as the next scene starts.
async function startRecording(browser, page, cdp) {
  await cdp.send('Profiler.enable');
  // A sample a millisecond: finer sampling weighs on the very thread it watches.
  await cdp.send('Profiler.setSamplingInterval', { interval: 1000 });
  const done = [];
  let current = null;
  async function finish() {
    if (!current) return;
    const { profile } = await cdp.send('Profiler.stop');
    const trace = await browser.stopTracing();
    done.push({ scene: current, profile, trace });
    current = null;
  }
  return {
    async sceneStarted(name) {
      await finish();
      current = name;
      await browser.startTracing(page, { categories: traceCategories });
      await cdp.send('Profiler.start');
    },
    async stop() {
      await finish();
      return done;
    },
  };
}

const intervalsAt = (ts, from, to) => {
  const out = [];
  for (let f = from; f < to; ++f) out.push(ts[f] - ts[f - 1]);
  return out.length ? out : [NaN];
};

function sceneFigures(r) {
  const b = r.bench;
  const rows = b.scenes.map((s, i) => {
    const from = s.frame,
      to = i + 1 < b.scenes.length ? b.scenes[i + 1].frame : b.ts.length;
    const startEpoch = s.epochMs,
      endEpoch =
        i + 1 < b.scenes.length ? b.scenes[i + 1].epochMs : s.epochMs + (b.ts[to - 1] - b.ts[from]);
    const intervals = intervalsAt(b.ts, Math.max(from, 1), to).filter(Number.isFinite);
    return {
      scene: s.name,
      frames: to - from,
      wallS: (b.ts[to - 1] - b.ts[from]) / 1000,
      gameS: (i + 1 < b.scenes.length ? b.scenes[i + 1].t : r.lastT) - s.t,
      medianMs: median(intervals),
      long: intervals.filter((x) => x > longFrameMs).length,
      intervals: intervals.length,
      // A scene's start shows in the interval into its first frame or in the next two.
      startMs: Math.max(...intervalsAt(b.ts, Math.max(from, 1), Math.min(from + 3, to))),
      workMs: median(b.work.slice(from, to)),
      busy: busyShare(r.samples, startEpoch, endEpoch),
    };
  });
  return rows;
}

// The share of wall time the main thread spent in tasks between two moments, from the samples
// whose intervals fall inside them.
function busyShare(samples, fromEpoch, toEpoch) {
  let task = 0,
    wall = 0;
  for (let i = 1; i < samples.length; ++i) {
    const a = samples[i - 1],
      b = samples[i];
    const mid = (a.epochMs + b.epochMs) / 2;
    if (mid < fromEpoch || mid >= toEpoch) continue;
    task += b.task - a.task;
    wall += b.epochMs - a.epochMs;
  }
  return wall > 0 ? task / wall : NaN;
}

function visitBytes(requests) {
  const seen = new Set();
  const out = {
    requests: requests.length,
    files: 0,
    raw: 0,
    sent: 0,
    again: 0,
    againSent: 0,
    missing: [],
    againFiles: [],
    page: { requests: 0, sent: 0 },
    worker: { requests: 0, sent: 0 },
    answers: [],
  };
  for (const q of requests) {
    if (!q.file) {
      out.missing.push(`${q.path} (${q.status})`);
      continue;
    }
    const { raw, sent: s } = sent(q.file);
    out.raw += raw;
    out.sent += s;
    out[q.by].requests += 1;
    out[q.by].sent += s;
    out.answers.push({ path: q.path, by: q.by, raw, sent: s });
    if (seen.has(q.file)) {
      out.again += 1;
      out.againSent += s;
      out.againFiles.push(q.path);
    } else {
      seen.add(q.file);
      out.files += 1;
    }
  }
  return out;
}

const ms = (x) => (Number.isFinite(x) ? `${x.toFixed(0)} ms` : '–');
const pct = (x) => (Number.isFinite(x) ? `${(100 * x).toFixed(0)} %` : '–');
const cores = availableParallelism();
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

function report(r) {
  const b = r.bench;
  const rows = sceneFigures(r);
  const wall = (b.ts.at(-1) - b.ts[0]) / 1000;
  const intervals = b.ts.slice(1).map((t, i) => t - b.ts[i]);
  const bytes = visitBytes(r.requests);
  console.log(
    `\nCPU ${r.rate}× — canvas ${r.backing.join('×')} at devicePixelRatio ${r.dpr}; ` +
      `machine load ${r.load.map((x) => x.toFixed(1)).join(' → ')} (1 min average, ${cores} cores)`,
  );
  // From the page's navigation, as the frames' own timestamps count.
  const menu = b.scenes.find((s) => s.name === 'MainMenu');
  const menuMs = menu ? b.ts[menu.frame] : NaN;
  console.log(
    `  first frame (first visit): ${ms(r.firstFrameMs)}, the main menu's first frame at ${ms(menuMs)}, ` +
      `the game's code from ${r.code}.wasm, the phone in ${o.locale}`,
  );
  console.log(
    `  round: ${wall.toFixed(1)} s wall / ${r.lastT.toFixed(1)} s game = ${(wall / r.lastT).toFixed(2)}, ` +
      `${b.ts.length} frames, ${intervals.filter((x) => x > longFrameMs).length} over ${longFrameMs} ms, ` +
      `main thread busy ${pct(busyShare(r.samples, -Infinity, Infinity))}`,
  );
  if (r.canvas?.painting) {
    // A frame merged into a later one is one the worker was too late to show.
    console.log(
      `  painted by the ${r.canvas.painting}: ${r.painted.length} frames changed the canvas, ` +
        `${r.canvas.merged ?? 0} came too late and were merged into a later one`,
    );
  }
  console.log(
    `  first visit: ${bytes.requests} requests, ${kb(bytes.sent)} brotli (${kb(bytes.raw)} raw); ` +
      `page ${bytes.page.requests} = ${kb(bytes.page.sent)}, worker ${bytes.worker.requests} = ${kb(bytes.worker.sent)}; ` +
      `${bytes.again} files fetched again, ${kb(bytes.againSent)} of it` +
      (bytes.missing.length ? `; not served: ${bytes.missing.join(', ')}` : ''),
  );
  console.log(
    '  | scene | frames | wall s | game s | median interval | longest at start | > 34 ms | game callback (median) | main thread busy |',
  );
  console.log('  |---|---|---|---|---|---|---|---|---|');
  for (const s of rows) {
    console.log(
      `  | ${s.scene} | ${s.frames} | ${s.wallS.toFixed(1)} | ${s.gameS.toFixed(1)} | ${s.medianMs.toFixed(1)} ms | ` +
        `${ms(s.startMs)} | ${s.long} of ${s.intervals} (${pct(s.long / s.intervals)}) | ${s.workMs.toFixed(1)} ms | ${pct(s.busy)} |`,
    );
  }
  return {
    rate: r.rate,
    load: r.load,
    code: r.code,
    firstFrameMs: r.firstFrameMs,
    menuMs,
    wallS: wall,
    gameS: r.lastT,
    frames: b.ts.length,
    long: intervals.filter((x) => x > longFrameMs).length,
    busy: busyShare(r.samples, -Infinity, Infinity),
    bytes,
    scenes: rows,
  };
}

// One line a round, in the columns of the team's figures table.
function printSummary(sites, results) {
  if (!results.length) return;
  const shown = ['Splash', 'SelectionScene', 'CuttingScene', 'Juicemaking', 'Topping'];
  console.log(
    `\n| ${sites.length > 1 ? 'site | ' : ''}CPU | first frame | round wall / game | ` +
      `${shown.join(' | ')} (median interval, frames > ${longFrameMs} ms) | long frames, round | busy round / Juicemaking | first visit |`,
  );
  console.log(
    `|${sites.length > 1 ? '---|' : ''}---|---|---|${shown.map(() => '---|').join('')}---|---|---|`,
  );
  for (const x of results) {
    const cell = (name) => {
      const s = x.scenes.find((c) => c.scene === name);
      return s ? `${s.medianMs.toFixed(0)} ms, ${s.long}/${s.intervals}` : '–';
    };
    const juice = x.scenes.find((c) => c.scene === 'Juicemaking');
    console.log(
      `| ${sites.length > 1 ? 'AB'[sites.indexOf(x.site)] + ' | ' : ''}${x.rate}× | ${ms(x.firstFrameMs)} | ` +
        `${x.wallS.toFixed(1)} / ${x.gameS.toFixed(1)} s = ${(x.wallS / x.gameS).toFixed(2)} | ${shown.map(cell).join(' | ')} | ` +
        `${x.long} of ${x.frames} | ${pct(x.busy)} / ${pct(juice?.busy)} | ${kb(x.bytes.sent)}, ${x.bytes.requests} answers |`,
    );
  }
}

function printProfiles(dir, rate, profiles) {
  mkdirSync(dir, { recursive: true });
  console.log(
    `\nwhere the main thread's time went at ${rate}×, scene by scene (files in ${dir}/):`,
  );
  profiles.forEach(({ scene, profile, trace }, i) => {
    const stem = join(dir, `${String(i).padStart(2, '0')}-${scene}-${rate}x`);
    writeFileSync(`${stem}.cpuprofile`, JSON.stringify(profile));
    writeFileSync(`${stem}.trace.json`, trace);
    console.log(`\n${scene}:`);
    console.log(summariseTrace(JSON.parse(trace.toString())));
    console.log(summariseProfile(profile));
  });
}

function requireSite(dir) {
  for (const f of ['index.html', 'juicemaker.js', 'juicemaker.wasm']) {
    if (!existsSync(join(dir, f)))
      throw new Error(
        `${join(dir, f)} is missing: build the site (scripts/build-web.sh) or name one with --site`,
      );
  }
  return dir;
}

// playwright-core comes from npm: say so rather than fail on a missing module.
async function chromium() {
  try {
    return await import('../../tests/web/lib/browser.mjs');
  } catch (e) {
    if (e.code === 'ERR_MODULE_NOT_FOUND')
      throw new Error('playwright-core is not installed: run `npm ci --no-audit --no-fund` first', {
        cause: e,
      });
    throw e;
  }
}

let o, site, launch;
try {
  o = options(process.argv.slice(2));
  site = requireSite(o.site);
  if (o.vs) requireSite(o.vs);
  ({ launch } = await chromium());
} catch (e) {
  console.error(`phone benchmark: ${e.message}`);
  process.exit(2);
}
const sites = [site, ...(o.vs ? [o.vs] : [])];
const servers = [];
for (const dir of sites) servers.push(await startServer(dir));
let browser;
try {
  browser = await launch();
} catch (e) {
  for (const server of servers) await server.close();
  console.error(`phone benchmark: Chromium did not start: ${e.message.split('\n')[0]}`);
  process.exit(2);
}
const results = [],
  waited = [];
try {
  // With a second site the two take turns, A B then B A, so a machine that speeds up or slows
  // down meanwhile weighs on both alike.
  const plays = [];
  for (const rate of o.rates) {
    for (let i = 0; i < o.rounds; ++i) {
      const order = sites.map((_, k) => k);
      if (i % 2) order.reverse();
      for (const k of order) plays.push({ rate, k });
    }
  }
  if (o.firstVisits > 0) for (const rate of o.rates) await compareFirstVisits(rate);
  for (const { rate, k } of plays) {
    const r = await playRound(browser, servers[k], rate, null);
    if (sites.length > 1) console.log(`\n[${'AB'[k]}] ${sites[k]}`);
    results.push({ site: sites[k], ...report(r) });
  }
  if (o.waiting > 0) {
    console.log(
      `\nscreens waiting for a touch, ${o.waiting} s each (after their first 2 s), without the hand:`,
    );
    console.log(
      `| ${sites.length > 1 ? 'site | ' : ''}CPU | screen | frames | median interval | > ${longFrameMs} ms | main thread busy |`,
    );
    console.log(`|${sites.length > 1 ? '---|' : ''}---|---|---|---|---|---|`);
    for (const rate of o.rates) {
      for (const screen of waitingScreens) {
        for (let k = 0; k < sites.length; ++k) {
          const w = await waitOn(browser, servers[k], rate, screen, o.waiting);
          waited.push({ site: sites[k], ...w });
          console.log(
            `| ${sites.length > 1 ? 'AB'[k] + ' | ' : ''}${rate}× | ${w.scene} | ${w.frames} | ${w.medianMs.toFixed(1)} ms | ` +
              `${w.long} | ${pct(w.busy)} |`,
          );
        }
      }
    }
  }
  if (o.profile)
    printProfiles(
      o.profile,
      o.profileRate,
      (await playRound(browser, servers[0], o.profileRate, o.profile)).profiles,
    );
} finally {
  await browser.close();
  for (const server of servers) await server.close();
}
printSummary(sites, results);
if (o.json)
  writeFileSync(
    o.json,
    JSON.stringify({ sites, when: new Date().toISOString(), results, waited }, null, 1),
  );
