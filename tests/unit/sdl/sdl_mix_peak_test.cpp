#ifdef JM_HAVE_SDL
// The loudest moments of a round, with the game's own sounds, through the real mixer onto SDL's
// disk driver (which writes the device's output to a file at the speed it would play): what
// reaches the speaker never touches full scale, and is still loud.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"

namespace engine {
namespace {

constexpr double kBytesPerSecond = 44100 * 2 * 2;  // 16-bit stereo at 44.1 kHz

struct Moment {
    const char* name;
    std::vector<std::string> clips;  // all started at once, each at full volume
};

// Where a whole round piles its sounds up, and a little worse: everything at once, nothing
// turned down, over the music at full volume.
const Moment kMoments[] = {
    {"MenuThenBowl", {"play", "play1", "selection_bowl", "success"}},
    {"IceAndMilk", {"ice", "pop", "milk", "pour"}},
    {"LoveAndDrink", {"love", "drink", "sparkle", "youdidit"}},
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

class MixPeak : public ::testing::TestWithParam<Moment> {};

std::vector<std::int16_t> renderThroughTheDisk(const Moment& moment, std::string& why) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("jm-mix-peak-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        std::vector<std::string> log;
        SdlMixerAudio audio(AssetPaths({JM_BUILD_ASSET_DIR}),
                            [&](const std::string& l) { log.push_back(l); });
        audio.awaitDevice(30);
        if (audio.silent()) why = log.empty() ? "no disk device" : log.back();
        double longest = 0;
        audio.play("sounds/bgmusic.wav", 1, true, true);
        for (const auto& clip : moment.clips) {
            const std::string path = "sounds/" + clip + ".wav";
            longest = std::max(longest, audio.clipSeconds(path, false).value_or(0));
            audio.play(path, 1, false, false);
        }
        // The disk driver writes at the speed the sound would play, but a busy machine may
        // hold its thread back: wait for the bytes, not for the clock.
        std::error_code ec;
        const auto written = [&] { return std::filesystem::file_size(file, ec); };
        const auto wanted =
            written() + static_cast<std::uintmax_t>((longest + 0.2) * kBytesPerSecond);
        for (int waited = 0; written() < wanted && waited < 30000; waited += 20) SDL_Delay(20);
        if (!log.empty() && why.empty()) why = log.back();
    }
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
}

TEST_P(MixPeak, NeverReachesFullScale) {
    std::string why;
    const auto samples = renderThroughTheDisk(GetParam(), why);
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_GT(samples.size(), 44100u) << "less than half a second came out";
    int fullScale = 0, loudest = 0;
    for (const auto s : samples) {
        fullScale += s == 32767 || s == -32768;
        loudest = std::max(loudest, std::abs(int{s}));
    }
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(loudest, 32768 / 2) << "held under full scale by being turned far down";
}

INSTANTIATE_TEST_SUITE_P(BusiestMoments, MixPeak, ::testing::ValuesIn(kMoments),
                         [](const auto& m) { return std::string(m.param.name); });

}  // namespace
}  // namespace engine
#endif  // JM_HAVE_SDL
