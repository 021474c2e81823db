// The three browser engines a child's device may have, behind one small interface, so that a
// test reads the same for each of them:
//
//   const engine = await startEngine('firefox');      // 'chromium', 'firefox' or 'webkit'
//   const engine = await startEngine('webkit', { locale: 'ar' });  // the browser's own language
//   const page = await engine.newPage({ width: 1334, height: 750 });
//   await page.goto(url); await page.reload();
//   await page.evaluate((x) => ..., x);  await page.waitFor((x) => ..., x, { timeout });
//   await page.canvasPng();                           // the game canvas as a PNG buffer
//   await page.pagePng();                             // the whole page as the person sees it
//   await page.press(p); await page.move(p); await page.lift(); await page.tap(p);
//   await page.setOffline(true);                     // where engine.canGoOffline
//   await page.errors()                              // console errors and uncaught exceptions
//   await page.close(); await engine.close();
//
// Points are CSS pixels of the page. Chromium runs through playwright-core (as the other
// browser tests do), Firefox ESR through puppeteer-core over WebDriver BiDi (Debian has no
// geckodriver; Firefox speaks BiDi itself), WebKitGTK through WebKitWebDriver's classic
// WebDriver over plain HTTP in an Xvfb display this file starts and stops. Classic WebDriver
// hears nothing of a page's console, so in WebKit the errors are gathered by the page itself
// from the moment each load is done (an error while it loads shows as the game's own status).
// FIREFOX=path and WEBKIT_DRIVER=path pick other binaries (CHROMIUM=path as in browser.mjs).
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { launch as launchChromium } from './browser.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

// locale: the language the browser itself is set to, as a family's browser would be, so that
// navigator.languages says it. Each engine takes it its own way (see each one below).
export async function startEngine(name, { locale } = {}) {
  if (name === 'chromium') return startChromium(locale);
  if (name === 'firefox') return startFirefox(locale);
  if (name === 'webkit') return startWebKit(locale);
  throw new Error(`no such engine: ${name} (one of ${engineNames.join(', ')})`);
}

function binary(variable, fallback, pkg) {
  const path = process.env[variable] || fallback;
  if (!existsSync(path)) {
    throw new Error(`${path} is missing: install the Debian package "${pkg}" or set ${variable}`);
  }
  return path;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls a page function until it returns something truthy; the same for every driver, so a
// wait means the same thing in every engine.
async function pollUntil(evaluate, fn, arg, { timeout = 30_000, interval = 50 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${fn}`);
    await sleep(interval);
  }
}

// --- Chromium -------------------------------------------------------------------------------

// Chromium: each context's own locale (the --lang of the browser), which navigator.languages
// and the Accept-Language header both follow.
async function startChromium(locale) {
  const browser = await launchChromium();
  return {
    name: 'chromium',
    touch: true,
    canGoOffline: true,
    async newPage({ width, height }) {
      const context = await browser.newContext({
        viewport: { width, height },
        hasTouch: true,
        locale,
      });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const errors = [];
      page.on('console', (m) => m.type() === 'error' && errors.push(`console.error: ${m.text()}`));
      page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
      const touch = (type, p) =>
        cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }] : [],
        });
      const evaluate = (fn, arg) => page.evaluate(fn, arg);
      return {
        errors: async () => errors,
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        evaluate,
        waitFor: (fn, arg, options) => pollUntil(evaluate, fn, arg, options),
        canvasPng: () => page.locator('canvas').first().screenshot(),
        pagePng: () => page.screenshot(),
        press: (p) => touch('touchStart', p),
        move: (p) => touch('touchMove', p),
        lift: () => touch('touchEnd', null),
        tap: (p) => page.touchscreen.tap(p.x, p.y),
        setOffline: (offline) => context.setOffline(offline),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// --- Firefox --------------------------------------------------------------------------------

// Firefox: the profile's intl.accept_languages, which is what navigator.languages lists; it is
// read at launch, so one browser has one locale.
async function startFirefox(locale) {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: binary('FIREFOX', '/usr/bin/firefox-esr', 'firefox-esr'),
    headless: true,
    extraPrefsFirefox: {
      // Answers the persistent-storage question as a player who allows it would, instead of
      // leaving it open on a prompt nobody sees.
      'dom.storageManager.prompt.testing': true,
      'dom.storageManager.prompt.testing.allow': true,
      'media.volume_scale': '0.0',
      ...(locale ? { 'intl.accept_languages': locale } : {}),
    },
  });
  return {
    name: 'firefox',
    touch: true,
    canGoOffline: true,
    async newPage({ width, height }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width, height, hasTouch: true });
      const errors = [];
      page.on('console', (m) => m.type() === 'error' && errors.push(`console.error: ${m.text()}`));
      page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
      const evaluate = (fn, arg) => page.evaluate(fn, arg);
      let touching = null;
      return {
        errors: async () => errors,
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        evaluate,
        waitFor: (fn, arg, options) => pollUntil(evaluate, fn, arg, options),
        canvasPng: async () => Buffer.from(await (await page.$('canvas')).screenshot()),
        pagePng: async () => Buffer.from(await page.screenshot()),
        press: async (p) => {
          touching = await page.touchscreen.touchStart(p.x, p.y);
        },
        move: (p) => touching.move(p.x, p.y),
        lift: async () => {
          await touching.end();
          touching = null;
        },
        tap: (p) => page.touchscreen.tap(p.x, p.y),
        setOffline: (offline) => page.setOfflineMode(offline),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// --- WebKitGTK ------------------------------------------------------------------------------

const freePort = () =>
  new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

// An X display of its own: Xvfb picks a free number and writes it to the descriptor given.
function startXvfb() {
  const xvfb = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
    {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    },
  );
  return new Promise((resolve, reject) => {
    let said = '',
      stderr = '';
    xvfb.stderr.on('data', (d) => (stderr += d));
    xvfb.on('error', (e) =>
      reject(new Error(`Xvfb: ${e.message} (install the Debian package "xvfb")`)),
    );
    xvfb.on('exit', (code) =>
      reject(new Error(`Xvfb ended (${code}) before it had a display: ${stderr}`)),
    );
    xvfb.stdio[3].on('data', (d) => {
      said += d;
      if (said.includes('\n')) resolve({ display: `:${said.trim()}`, stop: () => xvfb.kill() });
    });
  });
}

// What a WebKit page is told as soon as it has loaded: keep the errors it meets.
function hearErrors() {
  if (window.jmHeardErrors) return;
  window.jmHeardErrors = [];
  const error = console.error;
  console.error = (...args) => {
    window.jmHeardErrors.push(`console.error: ${args.join(' ')}`);
    error.apply(console, args);
  };
  window.addEventListener('error', (e) => window.jmHeardErrors.push(`uncaught: ${e.message}`));
  window.addEventListener('unhandledrejection', (e) =>
    window.jmHeardErrors.push(`uncaught: ${e.reason}`),
  );
}

// WebKitGTK makes navigator.languages from the C library's locale of its process (LC_ALL,
// LC_MESSAGES, LANG as setlocale takes them; LANGUAGE is not read), and a locale the machine has
// not compiled reads as "C". So the locale is compiled here with localedef from the C library's
// own definitions into a folder of its own, and the browser, which the driver starts with the
// driver's environment, is pointed at it with LOCPATH.
function compiledLocale(locale) {
  const [language, territory] = locale.split('-');
  const sources = '/usr/share/i18n/locales';
  if (!existsSync(sources))
    throw new Error(`${sources} is missing: install the Debian package "locales"`);
  const name = territory
    ? `${language}_${territory.toUpperCase()}`
    : readdirSync(sources)
        .sort()
        .find((f) => f.startsWith(`${language}_`));
  if (!name || !existsSync(join(sources, name)))
    throw new Error(`no C library locale for ${locale} in ${sources}`);
  const folder = mkdtempSync(join(tmpdir(), 'jm-locale-'));
  execFileSync('localedef', ['-i', name, '-f', 'UTF-8', join(folder, `${name}.UTF-8`)]);
  return {
    env: { LOCPATH: folder, LC_ALL: `${name}.UTF-8` },
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

async function startWebKit(locale) {
  const driverPath = binary('WEBKIT_DRIVER', '/usr/bin/WebKitWebDriver', 'webkit2gtk-driver');
  // Debian's WebKitGTK browser, in the folder of the machine's architecture.
  const miniBrowser = readdirSync('/usr/lib')
    .map((dir) => join('/usr/lib', dir, 'webkit2gtk-4.1/MiniBrowser'))
    .find((path) => existsSync(path));
  const x = await startXvfb();
  const port = await freePort();
  const language = locale ? compiledLocale(locale) : { env: {}, remove: () => {} };
  const driver = spawn(driverPath, [`--port=${port}`], {
    env: { ...process.env, DISPLAY: x.display, ...language.env },
    stdio: 'ignore',
  });
  const stopAll = () => {
    driver.kill();
    x.stop();
    language.remove();
  };
  process.once('exit', stopAll);
  const base = `http://127.0.0.1:${port}`;

  async function call(method, path, body) {
    for (let attempt = 0; ; ++attempt) {
      let response;
      try {
        response = await fetch(base + path, {
          method,
          headers: { 'content-type': 'application/json' },
          body: body === undefined ? undefined : JSON.stringify(body),
        });
      } catch (e) {
        // The driver is still starting.
        if (attempt < 100) {
          await sleep(100);
          continue;
        }
        throw new Error(`WebKitWebDriver at ${base}: ${e.message}`, { cause: e });
      }
      const json = await response.json();
      if (!response.ok)
        throw new Error(
          `WebDriver ${method} ${path}: ${json.value?.error}: ${json.value?.message}`,
        );
      return json.value;
    }
  }

  return {
    name: 'webkit',
    // WebKit's drivers turn touch actions into mouse events: its pages are driven by mouse.
    touch: false,
    canGoOffline: false,
    async newPage({ width, height }) {
      const { sessionId } = await call('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': {
              binary: miniBrowser,
              args: ['--automation'],
            },
          },
        },
      });
      const s = `/session/${sessionId}`;
      const errors = [];
      // The window around the page: sized so that the page itself gets the size asked for.
      await call('POST', `${s}/window/rect`, { x: 0, y: 0, width, height });
      const inner = await execute('return [innerWidth, innerHeight]');
      await call('POST', `${s}/window/rect`, {
        width: 2 * width - inner[0],
        height: 2 * height - inner[1],
      });

      async function execute(script, args = []) {
        return call('POST', `${s}/execute/sync`, { script, args });
      }
      // Page functions run as in the other drivers: one argument, a promise waited for.
      const evaluate = async (fn, arg) => {
        const answer = await call('POST', `${s}/execute/async`, {
          script:
            'const done = arguments[arguments.length - 1];' +
            `Promise.resolve().then(() => (${fn})(arguments[0]))` +
            '.then((value) => done({ value }), (e) => done({ error: String(e) + (e && e.stack ? `\n${e.stack}` : "") }));',
          args: [arg === undefined ? null : arg],
        });
        if (answer && 'error' in answer) throw new Error(`in the page: ${answer.error}`);
        return answer?.value;
      };
      const mouse = (actions) =>
        call('POST', `${s}/actions`, {
          actions: [
            { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions },
          ],
        });
      const at = (p) => ({
        type: 'pointerMove',
        duration: 0,
        origin: 'viewport',
        x: Math.round(p.x),
        y: Math.round(p.y),
      });
      const gather = async () => {
        try {
          errors.push(
            ...(await evaluate(() => {
              const heard = window.jmHeardErrors || [];
              window.jmHeardErrors = [];
              return heard;
            })),
          );
        } catch {
          // No page yet.
        }
      };
      const navigate = async (path, body) => {
        await gather();
        await call('POST', `${s}/${path}`, body);
        await evaluate(hearErrors);
      };
      return {
        errors: async () => (await gather(), errors),
        goto: (url) => navigate('url', { url }),
        reload: () => navigate('refresh', {}),
        evaluate,
        waitFor: (fn, arg, options) => pollUntil(evaluate, fn, arg, options),
        pagePng: async () => Buffer.from(await call('GET', `${s}/screenshot`), 'base64'),
        async canvasPng() {
          const el = await call('POST', `${s}/element`, { using: 'css selector', value: 'canvas' });
          const id = el[Object.keys(el)[0]];
          return Buffer.from(await call('GET', `${s}/element/${id}/screenshot`), 'base64');
        },
        press: (p) => mouse([at(p), { type: 'pointerDown', button: 0 }]),
        move: (p) => mouse([at(p)]),
        lift: () => mouse([{ type: 'pointerUp', button: 0 }]),
        tap: (p) =>
          mouse([at(p), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
        setOffline: () => {
          throw new Error('WebKitWebDriver cannot take a page offline');
        },
        close: () => call('DELETE', s),
      };
    },
    async close() {
      stopAll();
      process.removeListener('exit', stopAll);
    },
  };
}
