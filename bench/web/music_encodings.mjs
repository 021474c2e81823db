// What each way of encoding the site's music costs and what it loses: bytes (as a static host
// sends them), the bandwidth left, the decoded waveform's error against the synthesised WAV,
// the loop's seam and the level. Each candidate is encoded as the site's encoder does it (the
// loop wrapped, lame resampling), decoded with lame, brought back to the WAV's rate with sox,
// lined up with the WAV to a fraction of a sample, and compared.
//   node bench/web/music_encodings.mjs [--wav FILE] [--only NAME,NAME]
// Needs lame and sox. The WAV is the host build's (build-web/host/assets/sounds/bgmusic.wav).
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { repo } from '../../tests/web/lib/site.mjs';
import { sentSize } from '../../tests/web/lib/sent_size.mjs';
import {
  MUSIC,
  leadingSamples,
  readWav,
  wavBytes,
  wrapped,
} from '../../tools/websounds/encode.mjs';

const run = promisify(execFile);
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const wavFile = arg('--wav', join(repo, 'build-web/host/assets/sounds/bgmusic.wav'));
const only = arg('--only', '').split(',').filter(Boolean);

// Every one a browser decodes; MPEG audio at 32 kHz goes no lower than 32 kbit/s, at 24 kHz
// it goes to 8. lame's VBR spends far more than 32 kbit/s on this music even at its lowest
// quality, so it is tried capped at 32 (-B), beside the average-bit-rate mode.
const candidates = [
  { name: '40k joint 32kHz', rate: 32000, args: ['-b', '40', '-m', 'j'] },
  { name: '40k mono 32kHz', rate: 32000, args: ['-b', '40', '-m', 'm'] },
  { name: '32k joint 32kHz', rate: 32000, args: ['-b', '32', '-m', 'j'] },
  { name: '32k mono 32kHz', rate: 32000, args: ['-b', '32', '-m', 'm'] },
  { name: 'ABR32 joint 32kHz', rate: 32000, args: ['--abr', '32', '-m', 'j'] },
  { name: '32k joint 24kHz', rate: 24000, args: ['-b', '32', '-m', 'j'] },
  { name: '32k mono 24kHz', rate: 24000, args: ['-b', '32', '-m', 'm'] },
  { name: 'ABR32 joint 24kHz', rate: 24000, args: ['--abr', '32', '-m', 'j'] },
  { name: 'V9.9 joint 24kHz', rate: 24000, args: ['-V', '9.9', '-m', 'j'] },
  { name: '24k joint 24kHz', rate: 24000, args: ['-b', '24', '-m', 'j'] },
  { name: 'V9.9≤32 joint 24kHz', rate: 24000, args: ['-V', '9.9', '-B', '32', '-m', 'j'] },
  { name: 'V4≤32 joint 24kHz', rate: 24000, args: ['-V', '4', '-B', '32', '-m', 'j'] },
  { name: 'V4≤32 joint 32kHz', rate: 32000, args: ['-V', '4', '-B', '32', '-m', 'j'] },
].filter((c) => !only.length || only.includes(c.name));

const FULL = 32768;
const dB = (ratio) => 10 * Math.log10(ratio);

// 16-bit PCM into one Float64Array per channel.
function channelsOf({ pcm, channels }) {
  const frames = pcm.length / (2 * channels);
  const out = Array.from({ length: channels }, () => new Float64Array(frames));
  for (let i = 0; i < frames; ++i)
    for (let c = 0; c < channels; ++c) out[c][i] = pcm.readInt16LE(2 * (i * channels + c)) / FULL;
  return out;
}

const mid = (chs) => (chs.length === 1 ? chs[0] : chs[0].map((v, i) => 0.5 * (v + chs[1][i])));
const side = (chs) => chs[0].map((v, i) => 0.5 * (v - chs[1][i]));
const rms = (xs) => Math.sqrt(xs.reduce((s, v) => s + v * v, 0) / xs.length);

// In-place radix-2 FFT of re/im (length a power of two).
function fft(re, im) {
  const n = re.length;
  for (let i = 1, j = 0; i < n; ++i) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let len = 2; len <= n; len <<= 1) {
    const step = (-2 * Math.PI) / len;
    for (let i = 0; i < n; i += len)
      for (let k = 0; k < len / 2; ++k) {
        const wr = Math.cos(step * k),
          wi = Math.sin(step * k);
        const a = i + k,
          b = a + len / 2;
        const tr = re[b] * wr - im[b] * wi,
          ti = re[b] * wi + im[b] * wr;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
      }
  }
}

// The mean power in each 100 Hz band, from a Hann-windowed average spectrum (scaled so that
// bands of one signal at two sample rates compare).
const BAND_HZ = 100;
function spectrum(xs, rate) {
  const n = 8192;
  const power = new Float64Array(n / 2);
  let frames = 0;
  for (let at = 0; at + n <= xs.length; at += n / 2) {
    const re = new Float64Array(n),
      im = new Float64Array(n);
    for (let i = 0; i < n; ++i) re[i] = xs[at + i] * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / n));
    fft(re, im);
    ++frames;
    for (let k = 0; k < n / 2; ++k) power[k] += re[k] * re[k] + im[k] * im[k];
  }
  const bands = [];
  for (let k = 1; k < n / 2; ++k) {
    const b = Math.floor((k * rate) / n / BAND_HZ);
    bands[b] = (bands[b] ?? 0) + power[k] / (frames * n * n);
  }
  return bands;
}

// The highest band within 30 dB of the loudest one.
function bandwidth(bands) {
  const peak = Math.max(...bands);
  let top = 0;
  bands.forEach((p, b) => {
    if (p >= peak * 1e-3) top = b;
  });
  return (top + 1) * BAND_HZ;
}

// The power above a frequency.
const above = (bands, hz) => bands.reduce((sum, p, b) => (b * BAND_HZ >= hz ? sum + p : sum), 0);
const TREBLE_HZ = 4000;

// The lag (in samples, fractional) at which `late` best matches `ref`: cross-correlation over
// a stretch of the music, refined with a parabola through the peak.
function lagOf(ref, late, maxLag) {
  const from = 10 * 44100,
    count = 44100;
  const corr = (lag) => {
    let s = 0;
    for (let i = from; i < from + count; ++i) s += ref[i] * late[i + lag];
    return s;
  };
  let best = 0,
    bestValue = -Infinity;
  for (let lag = -maxLag; lag <= maxLag; ++lag) {
    const v = corr(lag);
    if (v > bestValue) [best, bestValue] = [lag, v];
  }
  const a = corr(best - 1),
    c = corr(best + 1);
  const denom = a - 2 * bestValue + c;
  return best + (denom < 0 ? (0.5 * (a - c)) / denom : 0);
}

// xs read at i + lag for every i, with a windowed-sinc interpolator for the fraction.
function shifted(xs, lag, length) {
  const whole = Math.floor(lag),
    frac = lag - whole;
  const half = 32;
  const taps = [];
  for (let t = -half + 1; t <= half; ++t) {
    const x = t - frac;
    const sinc = x === 0 ? 1 : Math.sin(Math.PI * x) / (Math.PI * x);
    const w =
      0.42 + 0.5 * Math.cos((Math.PI * x) / half) + 0.08 * Math.cos((2 * Math.PI * x) / half);
    taps.push(sinc * w);
  }
  const out = new Float64Array(length);
  for (let i = 0; i < length; ++i) {
    let s = 0;
    for (let t = 0; t < taps.length; ++t) {
      const j = i + whole + t - half + 1;
      if (j >= 0 && j < xs.length) s += xs[j] * taps[t];
    }
    out[i] = s;
  }
  return out;
}

const source = readWav(wavFile);
const wrap = wrapped(source);
const ref = channelsOf({ pcm: wrap.pcm, channels: source.channels });
const W = wrap.wrapFrames;
const N = source.frames;
const music = ref.map((ch) => ch.subarray(W, W + N));
const loudness = (chs) => {
  let peak = 0,
    sq = 0,
    count = 0;
  for (const ch of chs)
    for (const v of ch) {
      peak = Math.max(peak, Math.abs(v));
      sq += v * v;
      ++count;
    }
  return { peak: 20 * Math.log10(peak), rms: dB(sq / count) };
};
// A seam's step against the signal's typical step, as the synthesiser's own check has it.
function seamJump(chs, start, end) {
  let seam = 0,
    stepSq = 0,
    count = 0;
  for (const ch of chs) {
    seam = Math.max(seam, Math.abs(ch[start] - ch[end - 1]));
    for (let i = start + 1; i < end; ++i) {
      stepSq += (ch[i] - ch[i - 1]) ** 2;
      ++count;
    }
  }
  return seam / Math.sqrt(stepSq / count);
}

const sourceLevel = loudness(music);
const sourceBands = spectrum(mid(music), source.rate);
console.log(
  `${wavFile}: ${(N / source.rate).toFixed(1)} s, ${source.channels} channels; ` +
    `side ${dB(rms(side(music)) ** 2 / rms(mid(music)) ** 2).toFixed(1)} dB against the mid; ` +
    `bandwidth ${bandwidth(sourceBands)} Hz (within 30 dB of the loudest 100 Hz band); ` +
    `peak ${sourceLevel.peak.toFixed(2)} dBFS, RMS ${sourceLevel.rms.toFixed(2)} dBFS; ` +
    `seam step ${seamJump(music, 0, N).toFixed(2)}× the typical one`,
);
console.log(
  [
    'candidate'.padEnd(19),
    'bytes'.padStart(8),
    'sent'.padStart(8),
    'low-pass'.padStart(9),
    'band'.padStart(6),
    '4k+'.padStart(6),
    'error'.padStart(7),
    'side err'.padStart(9),
    'seam err'.padStart(9),
    'seam'.padStart(6),
    'peak'.padStart(7),
    'rms'.padStart(7),
    'lead ms'.padStart(8),
    'index ms'.padStart(8),
  ].join(' '),
);

const tmp = mkdtempSync(join(tmpdir(), 'music-encodings-'));
try {
  const input = join(tmp, 'wrapped.wav');
  writeFileSync(input, wavBytes(source, wrap.pcm));
  const sourceSide = side(music);
  for (const [n, c] of candidates.entries()) {
    const mp3 = join(tmp, `${n}.mp3`),
      decoded = join(tmp, 'd.wav'),
      back = join(tmp, 'b.wav');
    const enc = await run('lame', [
      '--noreplaygain',
      '--nohist',
      '--disptime',
      '1000',
      ...c.args,
      '--resample',
      String(c.rate / 1000),
      input,
      mp3,
    ]);
    const said = enc.stderr + enc.stdout;
    const lowpass = /lowpass filter, transition band:\s*(\d+) Hz/.exec(said);
    await run('lame', ['--quiet', '--decode', mp3, decoded]);
    const native = readWav(decoded);
    await run('sox', [
      decoded,
      '-b',
      '16',
      back,
      'rate',
      '-v',
      String(source.rate),
      'channels',
      '2',
    ]);
    const up = channelsOf(readWav(back));
    const lag = lagOf(mid(ref), mid(up), 4000);
    const aligned = up.map((ch) => shifted(ch, lag, ref[0].length));
    const loop = aligned.map((ch) => ch.subarray(W, W + N));
    let err = 0,
      sig = 0;
    music.forEach((ch, k) =>
      ch.forEach((v, i) => {
        err += (loop[k][i] - v) ** 2;
        sig += v * v;
      }),
    );
    const sideErr = dB(
      rms(sourceSide) ** 2 / rms(side(loop).map((v, i) => v - sourceSide[i])) ** 2,
    );
    // What a loop plays across its seam (its end, then its start) against the WAV doing the same.
    const around = Math.round(0.02 * source.rate);
    let seamErr = 0,
      seamSig = 0;
    for (let k = 0; k < music.length; ++k)
      for (let i = -around; i < around; ++i) {
        const want = music[k][(i + N) % N];
        const got = i < 0 ? loop[k][N + i] : loop[k][i];
        seamErr += (got - want) ** 2;
        seamSig += want * want;
      }
    const level = loudness(loop);
    const bands = spectrum(mid(channelsOf(native)), native.rate);
    const sent = sentSize(mp3);
    const shipped = c.rate === MUSIC.rate && c.args.join(' ') === MUSIC.args.join(' ');
    console.log(
      [
        `${c.name}${shipped ? ' *' : ''}`.padEnd(19),
        String(sent.raw).padStart(8),
        String(sent.sent).padStart(8),
        (lowpass
          ? `${lowpass[1]} Hz`
          : /lowpass filter disabled/.test(said)
            ? 'none'
            : '?'
        ).padStart(9),
        String(bandwidth(bands)).padStart(6),
        dB(above(bands, TREBLE_HZ) / above(sourceBands, TREBLE_HZ))
          .toFixed(1)
          .padStart(6),
        `${dB(sig / err).toFixed(1)}`.padStart(7),
        `${sideErr.toFixed(1)}`.padStart(9),
        `${dB(seamSig / seamErr).toFixed(1)}`.padStart(9),
        seamJump(loop, 0, N).toFixed(2).padStart(6),
        level.peak.toFixed(2).padStart(7),
        level.rms.toFixed(2).padStart(7),
        ((lag / source.rate) * 1000).toFixed(2).padStart(8),
        ((leadingSamples(readFileSync(mp3)) / c.rate) * 1000).toFixed(2).padStart(8),
      ].join(' '),
    );
  }
  console.log(
    "* the site's setting. sent: brotli bytes as a static host sends them; low-pass: the " +
      "encoder's; band: as for the WAV, of the decoded file; 4k+: its power above 4 kHz against " +
      "the WAV's, dB; error: dB the decoded waveform's " +
      'difference from the WAV is under the WAV (side err: of the side channel alone; seam err: ' +
      'in the 20 ms either side of the loop seam, the loop played end into start); seam: its ' +
      "step against the typical one; lead: what lame's decoder puts in front; index: the delay " +
      "the site's index gives for decoders that trim nothing.",
  );
} finally {
  rmSync(tmp, { recursive: true, force: true });
}
