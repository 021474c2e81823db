/*
 * Builds a whole WAV image in memory from a Buffer and writes it out in one go, or loads a whole
 * file and parses it back into 16-bit samples per channel. Both directions go through small
 * helpers that move integers as little-endian bytes. The writer emits one fixed header layout,
 * while the reader walks chunk by chunk and so accepts extra chunks between the ones it needs.
 * Failures surface as exceptions.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace sfx {
namespace {

// Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Each byte is widened to unsigned before shifting, because a top byte of 0x80 or more shifted by
// 24 would not fit a signed int.
std::uint32_t get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

void writeWav(const std::filesystem::path& path, const Buffer& b) {
    const auto channels = static_cast<std::uint16_t>(b.channels());
    const auto dataBytes = static_cast<std::uint32_t>(b.frames() * channels * 2);
    std::vector<char> out;
    // 44 is the 12-byte RIFF header, the 24-byte format chunk and the 8-byte data chunk header.
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, kRate);
    put32(out, static_cast<std::uint32_t>(kRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::size_t i = 0; i < b.frames(); ++i) {
        for (int c = 0; c < channels; ++c) {
            // Clamping keeps the scaled value inside 16 bits: 1.2 is written as 32767 and -1.0 as
            // -32767.
            const double v = std::clamp(static_cast<double>(b.at(c, i)), -1.0, 1.0);
            const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
            put16(out, static_cast<std::uint16_t>(s));
        }
    }
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error("cannot create " + temp.string());
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) throw std::runtime_error("cannot write " + temp.string());
    }
    // The block above has closed the stream by now, so its buffered bytes are flushed before the
    // file takes its final name.
    std::filesystem::rename(temp, path);
}

WavFile readWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string());
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const std::string where = path.string() + ": ";
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(where + "not a RIFF/WAVE file");
    WavFile wav;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = get32(chunk + 4);
        const std::size_t body = pos + 8;
        // Checked before the body is touched, so the reads below stay inside `bytes`.
        if (body + size > bytes.size())
            throw std::runtime_error(where + "chunk at byte " + std::to_string(pos) +
                                     " runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw std::runtime_error(where + "format chunk too short");
            if (get16(bytes.data() + body) != 1)
                throw std::runtime_error(where + "not integer PCM");
            wav.channels = get16(bytes.data() + body + 2);
            wav.rate = static_cast<int>(get32(bytes.data() + body + 4));
            wav.bits = get16(bytes.data() + body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The sample layout depends on the channel count and bit depth, so the format must
            // already be known.
            if (!haveFormat) throw std::runtime_error(where + "data before format chunk");
            if (wav.bits != 16) throw std::runtime_error(where + "not 16-bit");
            if (wav.channels < 1) throw std::runtime_error(where + "no channels");
            // Rounds down, dropping an incomplete last frame: 10 bytes of stereo give 2 frames.
            const std::size_t frames = size / (2u * static_cast<unsigned>(wav.channels));
            wav.samples.assign(static_cast<std::size_t>(wav.channels),
                               std::vector<std::int16_t>(frames));
            for (std::size_t i = 0; i < frames; ++i)
                for (int c = 0; c < wav.channels; ++c) {
                    // Samples are interleaved by frame: in stereo, frame 3 of channel 1 lies at
                    // body + 14.
                    const std::size_t at = body + 2 * (i * wav.channels + c);
                    wav.samples[static_cast<std::size_t>(c)][i] =
                        static_cast<std::int16_t>(get16(bytes.data() + at));
                }
            return wav;
        }
        pos = body + size + (size & 1);  // chunks are padded to even length
    }
    throw std::runtime_error(where + "no data chunk");
}

}  // namespace sfx
