// Turns the synthesised WAVs into the sounds the site ships, and writes the index the page reads.
//
//   node tools/websounds/encode.mjs WAV_DIR OUT_DIR
//
// Every sound becomes an MP3: it is the one compressed format that every current browser,
// Safari on iPhones and iPads included, decodes with decodeAudioData. The music is the bulk of
// the download, so it goes at 24 kHz in lame's variable bit rate, capped at 32 kbit/s: no
// frame takes more, so the file is the size of a constant 32 kbit/s one and its tag. Of the
// settings that size allows it keeps the waveform closest to the WAV: the constant bit rates
// lose a tenth of the music's energy and need a low-pass near 5.5 kHz; this one keeps the
// level and the treble, and the stereo image too (10 dB under the mid; mono at this size
// loses it all). The comparison is bench/web/music_encodings.mjs. Effects are short and full
// of bright transients, so they keep 44.1 kHz at 48 kbit/s.
//
// MP3 starts with the encoder's delay and ends on a whole frame, and browsers differ in whether
// they trim those. A looping sound is therefore written with a little of its own end before
// its start and a little of its start after its end: the loop points in the index lie inside
// that wrapped run, so a decoder that shifts everything by its delay still loops seamlessly.
// The delay itself (from the encoder's own tag) is in the index too, so the page can start a
// clip at its first real sample whichever kind of decoder it has.
//
// Sounds the game loops are found in the scene files (a sound with "loop": true), so adding a
// looped sound to a scene is all it takes.
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");

// Seconds of wrap-around on each side of a loop: several times the largest shift a decoder can
// introduce (encoder plus decoder delay, about 1105 samples, 46 ms at 24 kHz).
export const WRAP_SECONDS = 0.1;
const MUSIC_SECONDS = 20;  // longer than this: music settings
export const MUSIC = { rate: 24000, args: ["-V", "4", "-B", "32", "-m", "j"] };
const EFFECT = { rate: 44100, args: ["-b", "48"] };

function fail(message) {
    console.error(`websounds: ${message}`);
    process.exit(1);
}

export function readWav(file) {
    const bytes = fs.readFileSync(file);
    const bad = (what) => {
        throw new Error(`${file}: ${what}`);
    };
    if (bytes.length < 12 || bytes.toString("latin1", 0, 4) !== "RIFF" ||
        bytes.toString("latin1", 8, 12) !== "WAVE")
        bad("not a RIFF/WAVE file");
    let format = null;
    for (let at = 12; at + 8 <= bytes.length;) {
        const id = bytes.toString("latin1", at, at + 4);
        const size = bytes.readUInt32LE(at + 4);
        const body = at + 8;
        if (id === "fmt ") {
            if (size < 16) bad("fmt chunk too short");
            format = {
                tag: bytes.readUInt16LE(body),
                channels: bytes.readUInt16LE(body + 2),
                rate: bytes.readUInt32LE(body + 4),
                bits: bytes.readUInt16LE(body + 14),
            };
        } else if (id === "data") {
            if (!format) bad("data before fmt");
            if (format.tag !== 1 || format.bits !== 16) bad("only 16-bit PCM is handled");
            const frameBytes = 2 * format.channels;
            const end = Math.min(bytes.length, body + size);
            const frames = Math.floor((end - body) / frameBytes);
            return { ...format, frames, pcm: bytes.subarray(body, body + frames * frameBytes) };
        }
        at = body + size + (size & 1);
    }
    return bad("no data chunk");
}

export function wavBytes({ channels, rate }, pcm) {
    const head = Buffer.alloc(44);
    head.write("RIFF", 0, "latin1");
    head.writeUInt32LE(36 + pcm.length, 4);
    head.write("WAVEfmt ", 8, "latin1");
    head.writeUInt32LE(16, 16);
    head.writeUInt16LE(1, 20);
    head.writeUInt16LE(channels, 22);
    head.writeUInt32LE(rate, 24);
    head.writeUInt32LE(rate * channels * 2, 28);
    head.writeUInt16LE(channels * 2, 32);
    head.writeUInt16LE(16, 34);
    head.write("data", 36, "latin1");
    head.writeUInt32LE(pcm.length, 40);
    return Buffer.concat([head, pcm]);
}

// The loop's last WRAP seconds, the loop, then its first WRAP seconds.
export function wrapped(wav) {
    const frameBytes = 2 * wav.channels;
    const wrapFrames = Math.min(Math.round(WRAP_SECONDS * wav.rate), wav.frames);
    const edge = wrapFrames * frameBytes;
    return {
        wrapFrames,
        pcm: Buffer.concat([wav.pcm.subarray(wav.pcm.length - edge), wav.pcm,
                            wav.pcm.subarray(0, edge)]),
    };
}

// Samples in front of the first real one when a decoder trims nothing: the encoder's delay
// from its tag, plus the 529 every decoder adds. At low bit rates the first frame is too small
// for the tag and lame leaves it out; its delay is then its fixed 576. (When lame resamples, its
// filter adds a few samples more; that only moves where a clip starts by well under 10 ms.)
export function leadingSamples(mp3) {
    const info = mp3.subarray(0, 64).indexOf("Info", 0, "latin1");
    const xing = mp3.subarray(0, 64).indexOf("Xing", 0, "latin1");
    const tag = info >= 0 || xing >= 0 ? mp3.indexOf("LAME", 0, "latin1") : -1;
    if (tag < 0 || tag > 400 || tag + 24 > mp3.length) return 576 + 529;
    const at = tag + 21;
    return ((mp3[at] << 4) | (mp3[at + 1] >> 4)) + 529;
}

// Clip names the scenes play with "loop": true (templated names cannot be looked up).
export function loopedClips(sceneDir) {
    const loops = new Set();
    const walk = (node) => {
        if (Array.isArray(node)) return node.forEach(walk);
        if (!node || typeof node !== "object") return;
        if (typeof node.clip === "string" && node.loop === true && !node.clip.includes("$"))
            loops.add(node.clip);
        Object.values(node).forEach(walk);
    };
    for (const name of fs.readdirSync(sceneDir)) {
        if (!name.endsWith(".json")) continue;
        const file = path.join(sceneDir, name);
        try {
            walk(JSON.parse(fs.readFileSync(file, "utf8")));
        } catch (e) {
            throw new Error(`${file}: ${e.message}`);
        }
    }
    return loops;
}

async function encodeOne(wavFile, outDir, loops, tmp) {
    const name = path.basename(wavFile, ".wav");
    const clip = `sounds/${name}.wav`;
    const wav = readWav(wavFile);
    const seconds = wav.frames / wav.rate;
    const loop = loops.has(clip);
    const settings = seconds > MUSIC_SECONDS ? MUSIC : EFFECT;
    let source = wavFile;
    let wrapFrames = 0;
    if (loop) {
        const w = wrapped(wav);
        wrapFrames = w.wrapFrames;
        source = path.join(tmp, `${name}.wav`);
        fs.writeFileSync(source, wavBytes(wav, w.pcm));
    }
    const file = `${name}.mp3`;
    const out = path.join(outDir, file);
    const partial = `${out}.part`;
    const args = ["--quiet", "--noreplaygain", ...settings.args];
    // lame picks a lower rate by itself at low bit rates unless told: name it every time.
    args.push("--resample", String(settings.rate / 1000));
    await run("lame", [...args, source, partial]);
    fs.renameSync(partial, out);
    const mp3 = fs.readFileSync(out);
    const entry = {
        file,
        seconds: Number(seconds.toFixed(6)),
        frames: wav.frames,
        rate: wav.rate,
        channels: wav.channels,
        // What an untrimming decoder puts in front of the first sample.
        delay: Number((leadingSamples(mp3) / settings.rate).toFixed(6)),
        bytes: mp3.length,
    };
    if (loop) {
        entry.loopStart = Number((wrapFrames / wav.rate).toFixed(6));
        entry.loopEnd = Number(((wrapFrames + wav.frames) / wav.rate).toFixed(6));
    }
    return [clip, entry];
}

async function main() {
    const [wavDir, outDir] = process.argv.slice(2);
    if (!wavDir || !outDir) fail("usage: node tools/websounds/encode.mjs WAV_DIR OUT_DIR");
    if (!fs.existsSync(wavDir)) fail(`${wavDir}: no such folder (build the sounds first)`);
    const wavs = fs.readdirSync(wavDir).filter((n) => n.endsWith(".wav")).sort();
    if (wavs.length === 0) fail(`${wavDir}: no .wav files`);
    const loops = loopedClips(path.join(repo, "content/scenes"));
    fs.mkdirSync(outDir, { recursive: true });
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "websounds-"));
    try {
        const queue = [...wavs];
        const entries = [];
        const worker = async () => {
            for (let name; (name = queue.shift());)
                entries.push(await encodeOne(path.join(wavDir, name), outDir, loops, tmp));
        };
        const lanes = Math.max(1, Math.min(os.availableParallelism(), 8));
        await Promise.all(Array.from({ length: lanes }, worker));
        entries.sort((a, b) => a[0].localeCompare(b[0]));
        // Files of sounds that no longer exist would otherwise ship for ever.
        const keep = new Set(entries.map(([, e]) => e.file).concat("index.json"));
        for (const old of fs.readdirSync(outDir))
            if (!keep.has(old)) fs.rmSync(path.join(outDir, old), { force: true });
        fs.writeFileSync(path.join(outDir, "index.json"),
                         JSON.stringify(Object.fromEntries(entries), null, 1) + "\n");
    } finally {
        fs.rmSync(tmp, { recursive: true, force: true });
    }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url))
    main().catch((e) => fail(e.stderr ? `${e.message}\n${e.stderr}` : e.message));
