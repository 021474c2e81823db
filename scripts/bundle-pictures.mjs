// Writes SITE/pictures.json: every picture of the site as {"pictures/x.svg": "<svg ...>", ...}.
//   node scripts/bundle-pictures.mjs SITE
// Three hundred small SVGs compress poorly one by one (about 250 KB with brotli, each file
// alone) and well together (about 60 KB), so the page can fetch them all in one request.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

const site = process.argv[2];
if (!site) {
  console.error('usage: node scripts/bundle-pictures.mjs SITE');
  process.exit(2);
}

function svgsUnder(dir) {
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...svgsUnder(path));
    else if (name.endsWith('.svg')) found.push(path);
  }
  return found;
}

const bundle = {};
let files;
try {
  files = svgsUnder(join(site, 'pictures'));
} catch (e) {
  console.error(`bundle-pictures: ${join(site, 'pictures')}: ${e.message}`);
  process.exit(1);
}
for (const file of files) {
  bundle[relative(site, file).split(sep).join('/')] = readFileSync(file, 'utf8');
}
const text = JSON.stringify(bundle) + '\n';
const target = join(site, 'pictures.json');
let old = '';
try {
  old = readFileSync(target, 'utf8');
} catch {}
// Unchanged pictures leave the file as it was, so the offline worker's version stays the same.
if (old !== text) writeFileSync(target, text);
