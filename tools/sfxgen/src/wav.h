#pragma once
// 16-bit PCM WAV files: writing the finished sounds, and reading them back for the check.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "buffer.h"

namespace sfx {

// Writes `b` (samples in [-1, 1]) as 16-bit PCM at kRate. Writes to a temporary name first and
// renames, so that an interrupted build never leaves half a file behind. Throws on failure.
void writeWav(const std::filesystem::path& path, const Buffer& b);

struct WavFile {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::vector<std::int16_t>> samples;  // per channel
    std::size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
};

// Reads a PCM WAV file; throws std::runtime_error saying what is wrong with it.
WavFile readWav(const std::filesystem::path& path);

}  // namespace sfx
