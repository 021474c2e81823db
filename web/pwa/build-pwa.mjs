// Makes the built site installable and playable offline; the site build's last step:
//   node web/pwa/build-pwa.mjs build-web/site
// Copies the manifest, icons and the worker's registration into the site, lists them in
// files.json, and writes sw.js, which keeps every listed file in a cache named after a hash
// of the site's contents: any changed byte is a new version, an unchanged site is not. Each
// file's own SHA-256 goes with it, so that the worker takes no file of another version.
import { createHash } from 'node:crypto';
import {
  copyFileSync,
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  writeFileSync,
} from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// The browser installs whatever part of an update of sw.js arrived, as long as it parses: cut
// at a line end or inside a comment, it is a worker without the handlers that come later (and
// so with no offline play), and it would take over from the one installed. So the script
// opens with a check that fails the installation unless its last line ran. The check is one
// block, comments inside: every part of it cut short is a syntax error, which the browser
// refuses by itself. It stops the installation's other handlers, so a cut version fills no
// cache of its own.
const ARRIVAL_CHECK = `{
  // Registered before anything else, so that it runs first; see the last line.
  self.addEventListener('install', (event) => {
    if (self.jmWorkerArrivedWhole === true) return;
    event.stopImmediatePropagation();
    event.waitUntil(Promise.reject(new Error('sw.js arrived cut short: the installed version stays')));
  });
}
`;
const ARRIVED = 'self.jmWorkerArrivedWhole = true;\n';

export function buildPwa(site) {
  const listPath = join(site, 'files.json');
  if (!existsSync(listPath))
    throw new Error(`${listPath}: missing (the site build writes it first)`);
  let files;
  try {
    files = JSON.parse(readFileSync(listPath, 'utf8'));
  } catch (e) {
    throw new Error(`${listPath}: ${e.message}`, { cause: e });
  }
  if (!Array.isArray(files) || files.some((f) => typeof f !== 'string')) {
    throw new Error(`${listPath}: expected a list of relative paths`);
  }

  const added = ['manifest.webmanifest', 'js/register.js'];
  copyFileSync(join(here, 'manifest.webmanifest'), join(site, 'manifest.webmanifest'));
  mkdirSync(join(site, 'js'), { recursive: true });
  copyFileSync(join(here, 'register.js'), join(site, 'js/register.js'));
  mkdirSync(join(site, 'icons'), { recursive: true });
  for (const icon of readdirSync(join(here, 'icons'))
    .filter((f) => f.endsWith('.png'))
    .sort()) {
    copyFileSync(join(here, 'icons', icon), join(site, 'icons', icon));
    added.push(`icons/${icon}`);
  }
  const listed = [...new Set([...files, ...added, 'files.json', 'sw.js'])].sort();
  writeFileSync(listPath, JSON.stringify(listed, null, 1) + '\n');

  // The worker is not kept in its own cache: the browser fetches it to look for updates. Of
  // the icons only the page's own (rel="icon", the tab's) is needed offline; the big
  // home-screen ones, the manifest's and iOS's apple-touch-icon, are read when the game is put
  // on the home screen, which needs the network anyway.
  // Pictures come in one bundle, pictures.json; the single files stay on the site only as the
  // page's fallback, so the worker keeps just those the page's own scripts name by address.
  const page = existsSync(join(site, 'index.html'))
    ? readFileSync(join(site, 'index.html'), 'utf8')
    : '';
  const scripts = listed
    .filter((f) => f.startsWith('js/') && f.endsWith('.js'))
    .map((f) => readFileSync(join(site, f), 'utf8'))
    .join('\n');
  const pageIcons = [...page.matchAll(/<link\b[^>]*>/g)]
    .map(([tag]) => ({
      rel: /\brel="([^"]*)"/.exec(tag)?.[1].split(/\s+/) ?? [],
      href: /\bhref="([^"]*)"/.exec(tag)?.[1],
    }))
    .filter((link) => link.rel.includes('icon'))
    .map((link) => link.href);
  const bundled = listed.includes('pictures.json');
  const precached = listed.filter(
    (f) =>
      f !== 'sw.js' &&
      (!f.startsWith('icons/') || pageIcons.includes(f)) &&
      (!bundled || !f.startsWith('pictures/') || scripts.includes(f)),
  );
  const hash = createHash('sha256');
  const hashes = {};
  for (const f of precached) {
    const path = join(site, f);
    if (!existsSync(path)) throw new Error(`${listPath}: lists "${f}", which is not in the site`);
    const bytes = readFileSync(path);
    hash.update(f).update('\0').update(bytes).update('\0');
    hashes[f] = 'sha256-' + createHash('sha256').update(bytes).digest('base64');
  }
  const source = readFileSync(join(here, 'sw-source.js'), 'utf8');
  hash.update(source);
  const version = hash.digest('hex').slice(0, 16);

  writeFileSync(
    join(site, 'sw.js'),
    ARRIVAL_CHECK +
      `const VERSION = ${JSON.stringify(version)};\n` +
      `const FILES = ${JSON.stringify(precached, null, 1)};\n` +
      `const HASHES = ${JSON.stringify(hashes, null, 1)};\n` +
      source +
      ARRIVED,
  );
  return { version, files: precached.length };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2];
  if (!site) {
    console.error('usage: node web/pwa/build-pwa.mjs SITE_DIR');
    process.exit(2);
  }
  try {
    const { version, files } = buildPwa(site);
    console.log(`sw.js: ${files} files kept offline, version ${version}`);
  } catch (e) {
    console.error(`build-pwa: ${e.message}`);
    process.exit(1);
  }
}
