// The music in each of the three engines, as the page itself decodes it and loops it: both
// channels there, as long as the index says, and no step where the loop turns from its end to
// its start. The file carries a little of the music's end before its start and of its start
// after its end, so what the loop plays across its seam can be held against what the file
// plays straight on there: the same music, up to the codec's own error.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { engineNames, startEngine } from './lib/engines.mjs';
import { serve } from './lib/server.mjs';
import { requireSite, siteDir } from './lib/site.mjs';

const MUSIC = 'sounds/bgmusic.wav';

let server;
before(async () => {
  server = await serve(requireSite());
});
after(() => server?.close());

// What the page decoded of the music, and around its seam, per channel: the loop's last and
// first 20 ms as it plays them, the file's own run across the same place, and the step of each
// sample in the loop (its root mean square and the one at the seam).
function seamOf(clip) {
  const c = window.jmAudio.decoded(clip);
  if (!c) return null;
  const b = c.buffer;
  const rate = b.sampleRate;
  const start = Math.round(c.loopStart * rate),
    end = Math.round(c.loopEnd * rate);
  const around = Math.round(0.02 * rate);
  const channels = [];
  for (let k = 0; k < b.numberOfChannels; ++k) {
    const d = b.getChannelData(k);
    let stepSq = 0;
    for (let i = start + 1; i < end; ++i) stepSq += (d[i] - d[i - 1]) ** 2;
    const played = [],
      straight = [];
    for (let i = -around; i < around; ++i) {
      played.push(i < 0 ? d[end + i] : d[start + i]);
      straight.push(d[end + i]);
    }
    channels.push({
      played,
      straight,
      typicalStep: Math.sqrt(stepSq / (end - start - 1)),
      seamStep: Math.abs(d[start] - d[end - 1]),
    });
  }
  return { rate, duration: b.duration, loopEnd: c.loopEnd, channels };
}

describe('the music decodes and loops without a seam', () => {
  const entry = JSON.parse(readFileSync(join(siteDir, 'sounds/index.json'), 'utf8'))[MUSIC];

  for (const name of engineNames) {
    test(name, async () => {
      const engine = await startEngine(name);
      try {
        const page = await engine.newPage({ width: 844, height: 390 });
        // Not muted: the page decodes its clips after its first frames, touched or not.
        await page.goto(`${server.url}?scene=MainMenu`);
        await page.waitFor((clip) => window.jmAudio?.decoded(clip), MUSIC, { timeout: 60_000 });
        const seam = await page.evaluate(seamOf, MUSIC);

        assert.equal(seam.channels.length, entry.channels, 'the stereo image is kept');
        // The wrapped music, and at most the codec's delay and last frame more; a decoder may
        // also cut a little more of the last frame than the encoder padded (Firefox does, 18 ms).
        const extra = seam.duration - entry.seconds - 2 * entry.loopStart;
        assert.ok(extra > -0.05 && extra < 0.2, `${extra.toFixed(3)} s beyond the music`);
        // Where the loop turns lies in the file's wrapped run, so the loop plays what the file
        // plays straight on.
        assert.ok(seam.loopEnd + 0.02 <= seam.duration, 'the seam lies inside the file');
        for (const [k, ch] of seam.channels.entries()) {
          let err = 0,
            sig = 0;
          ch.played.forEach((v, i) => {
            err += (v - ch.straight[i]) ** 2;
            sig += ch.straight[i] ** 2;
          });
          const below = 10 * Math.log10(sig / err);
          assert.ok(below > 12, `channel ${k}: the seam is ${below.toFixed(1)} dB under the music`);
          // As the synthesiser's own check has it for the WAV.
          assert.ok(
            ch.seamStep < 4 * ch.typicalStep,
            `channel ${k}: a step of ${(ch.seamStep / ch.typicalStep).toFixed(1)}× the typical one at the seam`,
          );
        }
        assert.deepEqual(await page.errors(), []);
        await page.close();
      } finally {
        await engine.close();
      }
    });
  }
});
