// Renders the home-screen icons from the game's icon art with the machine's Chromium:
//   node web/pwa/make-icons.mjs [path/to/juicemaker.svg]
// The PNGs are committed, so building the site needs no browser. Run it again whenever the
// art changes.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from '../../tests/web/lib/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = process.argv[2] ?? join(here, '../../packaging/icon/juicemaker.svg');
const svg = readFileSync(source, 'utf8');
if (!svg.includes('<svg')) throw new Error(`${source}: not an SVG file`);

// Launchers that cut icons into circles or squircles need the tile to reach the corners, so
// the maskable icon sits on the tile's own outer colour; the art keeps its shapes in the
// middle 80 %, which is the safe zone of a maskable icon.
const tileEdge = '#ff9f2e';
const icons = [
  { file: 'icon-192.png', size: 192, background: 'transparent' },
  { file: 'icon-512.png', size: 512, background: 'transparent' },
  { file: 'icon-maskable-512.png', size: 512, background: tileEdge },
  // iOS's home-screen icon, at the size an iPhone shows it (it scales it down for an iPad): the
  // page links it, and some browsers (Firefox) fetch it on every first visit.
  { file: 'apple-touch-icon.png', size: 180, background: tileEdge },
];

// Every visitor's offline worker keeps the icons, so their bytes count on a first visit: a
// palette of our flat art's colours (pngquant, Debian package "pngquant") halves them with no
// visible change (51 dB against the full-colour render).
function shrink(file) {
  try {
    execFileSync('pngquant', [
      '--quality',
      '80-98',
      '--speed',
      '1',
      '--force',
      '--output',
      file,
      file,
    ]);
  } catch (e) {
    if (e.code !== 'ENOENT') throw e;
    console.warn('pngquant not found: the icons stay full-colour PNGs');
  }
  // zopfli packs the same pixels a few per cent tighter than pngquant's own deflate.
  try {
    execFileSync('zopflipng', ['-y', '-m', file, file], { stdio: 'ignore' });
  } catch (e) {
    if (e.code !== 'ENOENT') throw e;
    console.warn('zopflipng not found: the icons keep their first packing');
  }
  return readFileSync(file).length;
}

const browser = await launch();
try {
  const page = await browser.newPage();
  const src = `data:image/svg+xml;base64,${Buffer.from(svg).toString('base64')}`;
  for (const icon of icons) {
    await page.setViewportSize({ width: icon.size, height: icon.size });
    await page.setContent(
      `<body style="margin:0;background:${icon.background}">` +
        `<img src="${src}" width="${icon.size}" height="${icon.size}" style="display:block"></body>`,
    );
    await page.waitForFunction(() => document.images[0].complete);
    const png = await page.screenshot({ omitBackground: icon.background === 'transparent' });
    const file = join(here, 'icons', icon.file);
    writeFileSync(file, png);
    console.log(`${icon.file}: ${icon.size}x${icon.size}, ${shrink(file)} bytes`);
  }
} finally {
  await browser.close();
}
