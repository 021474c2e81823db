#pragma once
// Small files the SDL tests write for themselves: a fresh folder per test, solid-colour SVGs
// and a PCM WAV of a chosen length.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sdltest {

// The first bytes of a PNG declaring width x height pixels of 8-bit RGBA: its signature and a
// header chunk whose checksum holds, so a decoder believes it.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string chunk = "IHDR";
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>(v >> shift));
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    std::uint32_t crc = 0xffffffffu;
    for (const char c : chunk) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    std::string png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    png += chunk;
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(crc >> shift));
    return png;
}

class TempContent {
  public:
    TempContent() {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("jm-sdl-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // No live process has our pid, so a folder of that name was left by a killed run whose
        // pid came round again; its FIFOs would make this run's mkfifo fail.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "pictures");
        std::filesystem::create_directories(root_ / "sounds");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }
    // A picture of one colour filling its whole view box.
    void solidSvg(const std::string& relative, const std::string& colour, int w = 100,
                  int h = 100) const {
        const std::string size =
            "width='" + std::to_string(w) + "' height='" + std::to_string(h) + "'";
        write(relative, "<svg xmlns='http://www.w3.org/2000/svg' " + size + " viewBox='0 0 " +
                            std::to_string(w) + " " + std::to_string(h) + "'><rect " + size +
                            " fill='" + colour + "'/></svg>");
    }
    // 16-bit mono silence of the given length.
    void wav(const std::string& relative, double seconds, int rate = 22050) const {
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        const std::uint32_t dataBytes = frames * 2;
        std::string b;
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [&](std::uint16_t v) {
            b.push_back(static_cast<char>(v & 0xff));
            b.push_back(static_cast<char>(v >> 8));
        };
        b += "RIFF";
        u32(36 + dataBytes);
        b += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate) * 2);
        u16(2);
        u16(16);
        b += "data";
        u32(dataBytes);
        b.append(dataBytes, '\0');
        write(relative, b);
    }

  private:
    std::filesystem::path root_;
};

}  // namespace sdltest
