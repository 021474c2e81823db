// What a static host sends of a file: brotli at its best when that is smaller (pictures in PNG
// and sound in MP3 are compressed already), with the file's own size beside it. Each file is
// compressed once, whoever asks.
import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';

const sizes = new Map();

export function sentSize(path) {
  if (!sizes.has(path)) {
    const bytes = readFileSync(path);
    const br = brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }).length;
    sizes.set(path, { raw: bytes.length, sent: Math.min(bytes.length, br) });
  }
  return sizes.get(path);
}
