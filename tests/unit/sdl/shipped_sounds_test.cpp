#ifdef JM_HAVE_SDL
// The installed game's sounds are the build's Ogg Vorbis copies of the synthesised WAVs. Each
// is decoded here by SDL_mixer, as the game decodes it, and held against its WAV: the same
// number of samples (so every voice lasts as long and every cue falls in the same frame), the
// same level within what the codec changes, no peak nearer full scale than the mix's headroom
// allows, and the looped sounds seamless, the music through SDL_mixer's own streaming loop.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/clip_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(JM_BUILD_ASSET_DIR) / "sounds";

// Clips the scenes loop, read from the scene files.
std::set<std::string> loopedClips() {
    std::set<std::string> loops;
    auto walk = [&](auto&& self, const nlohmann::json& node) -> void {
        if (node.is_object()) {
            if (auto clip = node.find("clip");
                clip != node.end() && clip->is_string() && node.value("loop", false))
                loops.insert(clip->get<std::string>());
            for (const auto& [key, value] : node.items()) self(self, value);
        } else if (node.is_array()) {
            for (const auto& value : node) self(self, value);
        }
    };
    for (const auto& entry : fs::directory_iterator(fs::path(JM_SOURCE_CONTENT_DIR) / "scenes"))
        if (entry.path().extension() == ".json")
            walk(walk, nlohmann::json::parse(std::ifstream(entry.path())));
    return loops;
}

// Samples as the mixer holds them: 16-bit, interleaved, at the device's rate and channels.
using Samples = std::vector<Sint16>;

struct Level {
    double peakDb, rmsDb;
};

Level levelOf(const Samples& s) {
    double peak = 0, sumSq = 0;
    for (const Sint16 v : s) {
        peak = std::max(peak, std::fabs(v / 32768.0));
        sumSq += (v / 32768.0) * (v / 32768.0);
    }
    return {20 * std::log10(peak), 10 * std::log10(sumSq / static_cast<double>(s.size()))};
}

// Root-mean-square difference of two runs of equal length.
double difference(const Samples& a, std::size_t atA, const Samples& b, std::size_t atB,
                  std::size_t count) {
    double sumSq = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = a[(atA + i) % a.size()] - b[(atB + i) % b.size()];
        sumSq += d * d;
    }
    return std::sqrt(sumSq / static_cast<double>(count));
}

// The codec's own error on windows of this size spread over the clip, the median of them: what
// a seam is held to.
double typicalDifference(const Samples& wav, const Samples& ogg, std::size_t window) {
    std::vector<double> errors;
    const std::size_t step = std::max(window, wav.size() / 200);
    for (std::size_t at = 0; at + window <= wav.size(); at += step)
        errors.push_back(difference(wav, at, ogg, at, window));
    std::nth_element(errors.begin(), errors.begin() + errors.size() / 2, errors.end());
    return errors[errors.size() / 2];
}

class ShippedSoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);  // mix as fast as it can, not in real time
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int frequency = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels_);
        ASSERT_EQ(frequency, 44100);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
            ::unsetenv(name);
    }
    Samples decode(const fs::path& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return {};
        }
        const auto* begin = reinterpret_cast<const Sint16*>(chunk->abuf);
        Samples s(begin, begin + chunk->alen / sizeof(Sint16));
        Mix_FreeChunk(chunk);
        return s;
    }
    int channels_ = 0;
};

TEST_F(ShippedSoundsTest, EachOggDecodesToItsWavsLengthAndLevel) {
    const auto loops = loopedClips();
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        const fs::path wavFile = entry.path();
        const fs::path oggFile = fs::path(wavFile).replace_extension(".ogg");
        const std::string clip = "sounds/" + wavFile.filename().string();
        SCOPED_TRACE(clip);
        ASSERT_TRUE(fs::is_regular_file(oggFile)) << "no Ogg twin to install";
        const Samples wav = decode(wavFile);
        const Samples ogg = decode(oggFile);
        ASSERT_FALSE(wav.empty());
        ASSERT_EQ(ogg.size(), wav.size()) << "not the same number of samples";
        // The headless game reads the length from the headers: both must say the same.
        EXPECT_EQ(clipFileSeconds(oggFile), clipFileSeconds(wavFile));

        const Level a = levelOf(wav), b = levelOf(ogg);
        EXPECT_NEAR(b.rmsDb, a.rmsDb, 1.0) << "the level moved";
        // The mix leaves room for three sounds at the synthesiser's ceiling; the codec's
        // ringing may lift a peak a little, never to full scale.
        EXPECT_LT(b.peakDb, a.peakDb + 1.0) << "a peak grew";
        EXPECT_LT(b.peakDb, -0.3) << "a peak reaches full scale";

        if (loops.count(clip)) {
            // Across the seam, from the loop's end into its start, the copy is as close to the
            // WAV as it is anywhere else: no gap, no shift, no click.
            const std::size_t window = 1024 * static_cast<std::size_t>(channels_);
            const double seam =
                difference(wav, wav.size() - window / 2, ogg, ogg.size() - window / 2, window);
            EXPECT_LT(seam, 2 * typicalDifference(wav, ogg, window)) << "the loop's seam";
        }
        ++checked;
    }
    EXPECT_GE(checked, 20) << "the synthesised sounds are missing from " << kSounds;
}

// The music is not decoded whole but streamed, and SDL_mixer loops a stream by seeking back to
// its start. What the mixer puts out across that seam is caught after its last mixing step and
// found in the WAV played round: it must follow on with nothing lost and nothing doubled.
TEST_F(ShippedSoundsTest, TheStreamedMusicLoopsWithoutAGap) {
    const fs::path oggFile = kSounds / "bgmusic.ogg";
    const Samples wav = decode(kSounds / "bgmusic.wav");
    ASSERT_FALSE(wav.empty());
    Mix_Music* music = Mix_LoadMUS(oggFile.string().c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    const double seconds = Mix_MusicDuration(music);
    ASSERT_NEAR(seconds, static_cast<double>(wav.size()) / channels_ / 44100, 1e-6);

    struct Capture {
        Samples samples;
        std::size_t wanted = 0;
        std::atomic<bool> full{false};
    } capture;
    const std::size_t frames = 44100;  // one second, half before the seam and half after
    capture.wanted = frames * static_cast<std::size_t>(channels_);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // The music, its place and the catch start between two steps of the mixer.
    SDL_LockAudio();
    ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    ASSERT_EQ(Mix_SetMusicPosition(seconds - 0.5), 0) << Mix_GetError();
    Mix_SetPostMix(
        [](void* self, Uint8* stream, int bytes) {
            auto& c = *static_cast<Capture*>(self);
            if (c.full) return;
            const auto* s = reinterpret_cast<const Sint16*>(stream);
            c.samples.insert(c.samples.end(), s, s + bytes / 2);
            if (c.samples.size() >= c.wanted) c.full = true;
        },
        &capture);
    SDL_UnlockAudio();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!capture.full && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    ASSERT_TRUE(capture.full) << "the mixer put out " << capture.samples.size() << " samples";
    capture.samples.resize(capture.wanted);

    // Where the catch starts in the WAV: the best match for its first part near the place the
    // music was set to.
    const std::size_t window = 2048 * static_cast<std::size_t>(channels_);
    const auto ch = static_cast<std::size_t>(channels_);
    const std::size_t expected = wav.size() - 22050 * ch;
    std::size_t start = expected;
    double best = 1e30;
    for (std::size_t frame = expected / ch - 4410; frame <= expected / ch + 4410; ++frame) {
        const double d = difference(capture.samples, 0, wav, frame * ch, window);
        if (d < best) best = d, start = frame * ch;
    }
    ASSERT_LT(start, wav.size() - window) << "the catch starts after the seam";
    // Followed on from there, the WAV played round and the catch agree after the seam as well
    // as before it.
    const std::size_t seamAt = wav.size() - start;
    const double before =
        difference(capture.samples, seamAt - 3 * window, wav, wav.size() - 3 * window, window);
    const double across =
        difference(capture.samples, seamAt - window / 2, wav, wav.size() - window / 2, window);
    const double after = difference(capture.samples, seamAt + 2 * window, wav, 2 * window, window);
    const double typical = typicalDifference(wav, decode(oggFile), window);
    EXPECT_LT(before, 2 * typical);
    EXPECT_LT(across, 2 * typical) << "the seam";
    EXPECT_LT(after, 2 * typical) << "after the seam the music is not where it should be";
}

}  // namespace
}  // namespace engine
#endif
