/*
 * Finds the file behind a clip name and works out its playing time from headers, without decoding
 * the sound. clipFileSeconds picks the reader by the file's first twelve bytes: wavSeconds carries
 * on through the chunks from there, while oggVorbisSeconds gets the two ends of the file as
 * strings. It takes the sample rate from the first page and the final position from a page near
 * the end, and pageAt vouches for both by checksum. What cannot be read comes back as nullopt.
 */
#include "platform/audio/clip_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// An Ogg page: "OggS", version 0, flags, the 64-bit sample position, serial, sequence, CRC, the
// segment count and table, then the body. Pages are at most this large.
constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kMaxPage = kPageHeader + 255 + 255 * 255;

// The caller makes sure that four bytes are there. The unsigned cast keeps bytes above 127 from
// spreading their sign: 44 AC 00 00 gives 44100.
std::uint32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint64_t le64(const std::string& b, std::size_t at) {
    return (static_cast<std::uint64_t>(le32(b, at + 4)) << 32) | le32(b, at);
}

// Ogg's checksum runs from the top bit down, starts at zero and is not inverted at the end, so the
// usual zlib CRC-32 gives other values.
std::uint32_t oggCrc(const std::string& b, std::size_t at, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r << 1) ^ ((r & 0x80000000u) ? 0x04c11db7u : 0);
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The CRC field itself counts as zeros.
        const auto byte = (i >= 22 && i < 26) ? 0u : static_cast<unsigned char>(b[at + i]);
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

// The length of the whole page at `at` when one is there with its checksum right, else 0.
std::size_t pageAt(const std::string& b, std::size_t at) {
    if (at + kPageHeader > b.size() || b.compare(at, 4, "OggS") != 0 || b[at + 4] != 0) return 0;
    const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + kPageHeader + segments > b.size()) return 0;
    std::size_t size = kPageHeader + segments;
    // The body is as long as its segment table adds up to: two segments of 255 and 10 bytes make a
    // page of 27 + 2 + 265 = 294.
    for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(b[at + 27 + i]);
    if (at + size > b.size() || oggCrc(b, at, size) != le32(b, at + 22)) return 0;
    return size;
}

std::optional<double> wavSeconds(std::ifstream& in) {
    std::uint32_t byteRate = 0;
    while (in) {
        char id[4];
        std::uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16] = {};
            if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16, std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / byteRate;
        } else {
            // Chunks are padded to an even length that their size leaves out: one of 7 bytes is
            // skipped as 8.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::string readAt(std::ifstream& in, std::uint64_t at, std::size_t size) {
    std::string bytes(size, '\0');
    // Reading past the end of a short file leaves the stream failed, and a failed stream ignores
    // seekg; without this the second of the two reads would come back empty.
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

std::optional<std::filesystem::path> resolveClip(const AssetPaths& assets,
                                                 const std::string& clip) {
    if (auto named = assets.resolve(clip)) return named;
    const std::string wav = ".wav";
    if (clip.size() > wav.size() && clip.compare(clip.size() - wav.size(), wav.size(), wav) == 0)
        return assets.resolve(clip.substr(0, clip.size() - wav.size()) + ".ogg");
    return std::nullopt;
}

std::optional<double> oggVorbisSeconds(const std::string& head, const std::string& tail) {
    // The first page carries only the identification header: type 1, "vorbis", version,
    // channels, then the sample rate.
    const std::size_t first = pageAt(head, 0);
    if (first == 0) return std::nullopt;
    const std::size_t body = kPageHeader + static_cast<unsigned char>(head[26]);
    if (body + 16 > first || head.compare(body, 7, "\x01vorbis") != 0) return std::nullopt;
    const std::uint32_t rate = le32(head, body + 12);
    const std::uint32_t serial = le32(head, 14);
    if (rate == 0) return std::nullopt;
    // The last intact page of the same stream holds the position of its last sample.
    for (std::size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0;
         at-- > 0;) {
        // The search runs backwards from the last spot where a header fits: in a 100-byte tail it
        // tries 73 first. Sound data may contain "OggS" by chance, which the checksum weeds out.
        if (tail[at] != 'O' || pageAt(tail, at) == 0 || le32(tail, at + 14) != serial) continue;
        const std::uint64_t samples = le64(tail, at + 6);
        if (samples == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        return static_cast<double>(samples) / rate;
    }
    return std::nullopt;
}

std::optional<double> clipFileSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[12];
    if (!in.read(magic, 12)) return std::nullopt;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
        return wavSeconds(in);
    if (std::memcmp(magic, "OggS", 4) != 0) return std::nullopt;
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    // A file smaller than the largest page is read whole, and the tail's offset then stays at 0
    // instead of wrapping.
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxPage));
    return oggVorbisSeconds(readAt(in, 0, kMaxPage), readAt(in, size - tailSize, tailSize));
}

}  // namespace engine
