// Writes SITE/pictures.json: the pictures each scene names, then every picture of the site,
// one JSON array with an entry a line,
//   [{"scenes": {"Splash": ["pictures/x.svg", ...], ...}},
//   ["pictures/x.svg", "<svg ...>"],
//   ...]
// with the pictures of FIRST_SCENE (the scene the game starts on) first, and prints how many
// bytes of it come before the first picture of any other scene:
//   node scripts/bundle-pictures.mjs SITE [SCENES_DIR [FIRST_SCENE]]
// Three hundred small SVGs compress poorly one by one (about 250 KB with brotli, each file
// alone) and well together (about 60 KB), so the page fetches them all in one request. The
// scene lists let the page hold its first frame for exactly the pictures of the scene it starts
// on, without downloading the scene files the wasm already carries; a line an entry lets it
// read those as soon as they arrive and leave the rest for after the first frame.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { basename, join, relative, sep } from 'node:path';

const [site, scenesDir, firstScene] = process.argv.slice(2);
if (!site) {
  console.error('usage: node scripts/bundle-pictures.mjs SITE [SCENES_DIR [FIRST_SCENE]]');
  process.exit(2);
}

function filesUnder(dir, suffix) {
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...filesUnder(path, suffix));
    else if (name.endsWith(suffix)) found.push(path);
  }
  return found;
}

function orFail(what, make) {
  try {
    return make();
  } catch (e) {
    console.error(`bundle-pictures: ${what}: ${e.message}`);
    process.exit(1);
  }
}

// The game draws a picture into whatever box its scene gives it, and its SVG must fill that box
// in every browser: Firefox keeps a picture's own proportions inside another shape (the SVG
// default) where Chromium, WebKit and the desktop stretch it. Saying so in the picture makes
// them all stretch. The site's own files get the same text, for a page without the bundle.
function stretchedToItsBox(file, text) {
  const root = /<svg\b[^>]*>/.exec(text);
  if (!root) throw new Error(`${file}: no <svg> element`);
  const tag = root[0].includes('preserveAspectRatio=')
    ? root[0].replace(/preserveAspectRatio=("[^"]*"|'[^']*')/, 'preserveAspectRatio="none"')
    : root[0].replace(/^<svg\b/, '<svg preserveAspectRatio="none"');
  return text.slice(0, root.index) + tag + text.slice(root.index + root[0].length);
}

const pictures = {};
for (const file of orFail(join(site, 'pictures'), () => filesUnder(join(site, 'pictures'), '.svg'))) {
  const original = readFileSync(file, 'utf8');
  const text = orFail('pictures', () => stretchedToItsBox(file, original));
  if (text !== original) writeFileSync(file, text);
  pictures[relative(site, file).split(sep).join('/')] = text;
}

// A name built while the game runs ("pictures/${fruit}.svg") is no file: it loads when drawn.
const scenes = {};
if (scenesDir) {
  for (const file of orFail(scenesDir, () => readdirSync(scenesDir).filter((f) => f.endsWith('.json')).sort())) {
    const text = readFileSync(join(scenesDir, file), 'utf8');
    const named = new Set(text.match(/pictures\/[^"\\]+\.svg/g) ?? []);
    scenes[basename(file, '.json')] = [...named].filter((p) => !p.includes('${') && p in pictures).sort();
  }
}

if (firstScene && !(firstScene in scenes)) {
  console.error(`bundle-pictures: ${firstScene}: no such scene in ${scenesDir}`);
  process.exit(1);
}
const first = new Set(scenes[firstScene] ?? []);
const order = [...first, ...Object.keys(pictures).filter((p) => !first.has(p))];
const lines = [JSON.stringify({ scenes }), ...order.map((p) => JSON.stringify([p, pictures[p]]))];
const text = '[' + lines.join(',\n') + ']\n';
const firstPart = '[' + lines.slice(0, 1 + first.size).join(',\n') + (first.size < order.length ? ',\n' : ']\n');
console.log(Buffer.byteLength(firstPart));
const target = join(site, 'pictures.json');
let old = '';
try {
  old = readFileSync(target, 'utf8');
} catch {}
// Unchanged pictures leave the file as it was, so the offline worker's version stays the same.
if (old !== text) writeFileSync(target, text);
