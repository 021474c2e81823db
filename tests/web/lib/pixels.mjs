// How far two pictures of the same frame are apart.
import { PNG } from 'pngjs';

export const decode = (buffer) => PNG.sync.read(buffer);

// mean: the mean absolute difference per colour channel (0-255) over all pixels.
// blocks: the share of 8x8 blocks whose average colours differ by more than `blockLimit` in
// some channel. Averaging over a block forgives edges that the two rasterisers smooth
// differently, while a missing, moved or recoloured picture still changes whole blocks.
export function compare(a, b, { blockLimit = 24 } = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const { width, height } = a;
  let sum = 0;
  const size = 8;
  const bw = Math.ceil(width / size),
    bh = Math.ceil(height / size);
  const blockA = new Float64Array(bw * bh * 3),
    blockB = new Float64Array(bw * bh * 3);
  const count = new Float64Array(bw * bh);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      const k = Math.floor(y / size) * bw + Math.floor(x / size);
      count[k] += 1;
      for (let c = 0; c < 3; ++c) {
        sum += Math.abs(a.data[i + c] - b.data[i + c]);
        blockA[k * 3 + c] += a.data[i + c];
        blockB[k * 3 + c] += b.data[i + c];
      }
    }
  }
  let differing = 0;
  for (let k = 0; k < bw * bh; ++k) {
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(blockA[k * 3 + c] - blockB[k * 3 + c]) / count[k] > blockLimit) {
        ++differing;
        break;
      }
    }
  }
  return { mean: sum / (width * height * 3), blocks: differing / (bw * bh) };
}

// A picture of where two frames differ, for looking at a failure: grey where they agree.
export function diffImage(a, b) {
  const out = new PNG({ width: a.width, height: a.height });
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.max(...[0, 1, 2].map((c) => Math.abs(a.data[i + c] - b.data[i + c])));
    const grey = (a.data[i] + a.data[i + 1] + a.data[i + 2]) / 12 + 96;
    out.data[i] = Math.min(255, grey + d * 2);
    out.data[i + 1] = grey;
    out.data[i + 2] = grey;
    out.data[i + 3] = 255;
  }
  return PNG.sync.write(out);
}
