// The desktop game, run headless, as the reference the browser is compared with.
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { desktopExe } from './site.mjs';

const run = promisify(execFile);

function requireDesktop() {
  if (!existsSync(desktopExe)) {
    throw new Error(
      `${desktopExe} is missing: build the desktop game (scripts/build.sh build) or set JM_DESKTOP`,
    );
  }
}

async function headless(args, dir) {
  requireDesktop();
  const trace = join(dir, 'trace.jsonl');
  try {
    await run(desktopExe, [
      '--headless',
      '--prefs',
      join(dir, 'prefs.json'),
      '--trace',
      trace,
      ...args,
    ]);
  } catch (e) {
    // Reaching --max-seconds (status 3) is how a screenshot run ends.
    if (e.code !== 3)
      throw new Error(`${desktopExe} ${args.join(' ')}: ${e.stderr || e.message}`, { cause: e });
  }
  return readFileSync(trace, 'utf8')
    .trim()
    .split('\n')
    .map((l) => JSON.parse(l));
}

// The trace of a headless run with these command-line options.
export async function desktopTrace(args) {
  const dir = mkdtempSync(join(tmpdir(), 'jm-desktop-'));
  try {
    return await headless(args, dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The PNG of a scene's first frame, as the desktop's offscreen renderer draws it.
export async function firstFrame(scene, sets = []) {
  const dir = mkdtempSync(join(tmpdir(), 'jm-desktop-'));
  try {
    const shots = join(dir, 'shots');
    await headless(
      [
        '--scene',
        scene,
        '--screenshot-dir',
        shots,
        '--max-seconds',
        '0.02',
        ...sets.flatMap((s) => ['--set', s]),
      ],
      dir,
    );
    const png = readdirSync(shots).find((f) => f.endsWith('.png'));
    if (!png) throw new Error(`no screenshot of ${scene} from ${desktopExe}`);
    return readFileSync(join(shots, png));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The camera shows 10 world units over the 750 px canvas height, centred.
const toCanvas = ([x, y]) => ({ x: 667 + x * 75, y: 375 - y * 75 });

// Where named objects are at the moments a script reaches its `dump` lines, in canvas pixels.
export async function positions(scene, script, args = []) {
  const dir = mkdtempSync(join(tmpdir(), 'jm-desktop-'));
  try {
    writeFileSync(join(dir, 'where.script'), script);
    const trace = await headless(
      ['--scene', scene, '--script', join(dir, 'where.script'), ...args],
      dir,
    );
    const at = {};
    for (const e of trace) if (e.ev === 'dump') at[e.object] = toCanvas(e.position);
    return at;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
