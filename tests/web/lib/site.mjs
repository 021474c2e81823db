// Where the built site and the desktop game are, and opening the game in a page.
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const siteDir = resolve(process.env.JM_SITE ?? join(repo, 'build-web/site'));
export const desktopExe = resolve(process.env.JM_DESKTOP ?? join(repo, 'build/juicemaker'));

export function requireSite() {
  for (const f of ['index.html', 'juicemaker.js', 'juicemaker.wasm']) {
    if (!existsSync(join(siteDir, f))) {
      throw new Error(
        `${join(siteDir, f)} is missing: build the site (scripts/build-web.sh) or set JM_SITE`,
      );
    }
  }
  return siteDir;
}

// A message's words in a language, as its catalogue's source has them (each string on one line
// or continued over several).
export function translated(code, english) {
  const po = readFileSync(join(repo, 'po', `${code}.po`), 'utf8');
  for (const entry of po.split(/\n\n+/)) {
    const strings = {};
    let last = null;
    for (const line of entry.split('\n')) {
      const starts = /^(msgid|msgstr) /.exec(line);
      if (starts) last = starts[1];
      else if (!line.startsWith('"')) last = null;
      if (last) strings[last] = (strings[last] ?? '') + JSON.parse(line.slice(line.indexOf('"')));
    }
    if (strings.msgid === english && strings.msgstr) return strings.msgstr;
  }
  throw new Error(`${JSON.stringify(english)} is not translated in po/${code}.po`);
}

// Console errors and uncaught exceptions of a page, gathered from the moment it opens.
export function watchConsole(page) {
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console.error: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
  return errors;
}

const finished = ['done', 'failed', 'stuck', 'error'];

// Opens the game with page-address options and waits until the run ends.
export async function play(page, base, query, { timeout = 60_000 } = {}) {
  await page.goto(`${base}?${query}`);
  return waitForEnd(page, timeout);
}

export async function waitForEnd(page, timeout = 60_000) {
  await page.waitForFunction((f) => window.jm && f.includes(window.jm.status), finished, {
    timeout,
    polling: 100,
  });
  return page.evaluate(() => ({
    status: window.jm.status,
    exitCode: window.jm.exitCode,
    frames: window.jm.frames,
    trace: window.jm.trace,
  }));
}

export const eventsOf = (trace, ev) => trace.filter((e) => e.ev === ev);
export const scenes = (trace) => eventsOf(trace, 'scene').map((e) => e.name);
// The scenes a whole robot round passes through, from the splash back to the menu.
export const roundScenes = [
  'Splash',
  'MainMenu',
  'SelectionScene',
  'CuttingScene',
  'Juicemaking',
  'Topping',
  'MainMenu',
];
export const states = (trace, field) =>
  eventsOf(trace, 'state')
    .filter((e) => e.field === field)
    .map((e) => e.value);
