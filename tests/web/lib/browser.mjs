// Starts the machine's own Chromium, headless, through playwright-core: no browser download.
// CHROMIUM=path picks another binary.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from './server.mjs';
import { requireSite } from './site.mjs';

export function chromiumPath() {
  const chosen = process.env.CHROMIUM;
  if (chosen) {
    if (!existsSync(chosen)) throw new Error(`CHROMIUM=${chosen}: no such file`);
    return chosen;
  }
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], {
      encoding: 'utf8',
    })
      .trim()
      .split('\n')[0];
  } catch {
    throw new Error('no Chromium on PATH: install the Debian package "chromium" or set CHROMIUM');
  }
}

// A fixed scale factor and no font hinting keep screenshots the same from machine to machine.
// Playwright adds --no-sandbox itself (the sandbox cannot start as root).
export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--force-device-scale-factor=1',
      '--font-render-hinting=none',
      '--mute-audio',
      ...extraArgs,
    ],
  });
}

// What most browser tests start from: the built site on a free port and a headless Chromium
// to open it in. The server is closed again if the browser does not start.
export async function siteInChromium() {
  const server = await serve(requireSite());
  try {
    return { server, browser: await launch() };
  } catch (e) {
    await server.close();
    throw e;
  }
}

export async function closeSiteAndBrowser({ browser, server }) {
  await browser?.close();
  await server?.close();
}

// Headless Chromium never hides a page by itself, so a test tells the page what the browser
// tells it when the player leaves or comes back: the visibility state and its change event.
export const setPageHidden = (page, hidden) =>
  page.evaluate((hidden) => {
    for (const [key, value] of [
      ['hidden', hidden],
      ['visibilityState', hidden ? 'hidden' : 'visible'],
    ]) {
      Object.defineProperty(document, key, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
