#ifdef JM_HAVE_SDL
// The SDL_mixer device, silent (game-time lengths from decoded clips) and on SDL's dummy
// output (real mixer channels), so that no sound card is needed.
#include "platform/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/sdl/sdl_test_files.h"

namespace engine {
namespace {

class SdlAudioTest : public ::testing::Test {
  protected:
    SdlAudioTest() {
        files.wav("sounds/half.wav", 0.5);
        files.wav("sounds/long.wav", 5.0, 44100);
        files.write("sounds/broken.wav", "RIFF but not really");
    }
    SdlLog sink() {
        return [this](const std::string& l) { log.push_back(l); };
    }
    int linesMentioning(const std::string& s) const {
        int n = 0;
        for (const auto& l : log) n += l.find(s) != std::string::npos;
        return n;
    }
    sdltest::TempContent files;
    std::vector<std::string> log;
};

TEST_F(SdlAudioTest, SilentVoicesLastTheirDecodedLengthInGameTime) {
    SdlMixerAudio audio(AssetPaths({files.root()}), sink(), SdlMixerAudio::Output::Silent);
    ASSERT_TRUE(audio.silent());
    const auto length = audio.clipSeconds("sounds/half.wav", false);
    ASSERT_TRUE(length.has_value());
    EXPECT_NEAR(*length, 0.5, 0.01);

    const auto once = audio.play("sounds/half.wav", 1, false, false);
    const auto looped = audio.play("sounds/half.wav", 1, true, false);
    const auto stopped = audio.play("sounds/half.wav", 1, false, false);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, looped);
    audio.stop(stopped);
    audio.advance(0.4);
    EXPECT_TRUE(audio.isPlaying(once));
    EXPECT_FALSE(audio.isPlaying(stopped));
    audio.advance(0.2);
    EXPECT_FALSE(audio.isPlaying(once)) << "ended after its length";
    EXPECT_TRUE(audio.isPlaying(looped)) << "a loop never ends by itself";
}

TEST_F(SdlAudioTest, SilentMusicIsOnePieceAtATime) {
    SdlMixerAudio audio(AssetPaths({files.root()}), sink(), SdlMixerAudio::Output::Silent);
    const auto first = audio.play("sounds/long.wav", 1, true, true);
    const auto effect = audio.play("sounds/half.wav", 1, false, false);
    const auto second = audio.play("sounds/long.wav", 1, false, true);
    EXPECT_FALSE(audio.isPlaying(first)) << "new music replaces the old";
    EXPECT_TRUE(audio.isPlaying(effect)) << "effects are not music";
    EXPECT_TRUE(audio.isPlaying(second));
    audio.advance(4.9);
    EXPECT_TRUE(audio.isPlaying(second));
    audio.advance(0.2);
    EXPECT_FALSE(audio.isPlaying(second));
}

TEST_F(SdlAudioTest, MissingOrBrokenClipsGiveVoicesThatDoNotPlayAndAreReportedOnce) {
    for (const auto output : {SdlMixerAudio::Output::Silent, SdlMixerAudio::Output::Speaker}) {
        log.clear();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        {
            SdlMixerAudio audio(AssetPaths({files.root()}), sink(), output);
            ASSERT_TRUE(audio.awaitDevice(30));
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(audio.isPlaying(audio.play("sounds/absent.wav", 1, false, false)));
                EXPECT_FALSE(audio.isPlaying(audio.play("sounds/broken.wav", 1, false, false)));
            }
            EXPECT_FALSE(audio.isPlaying(0));
        }
        ::unsetenv("SDL_AUDIODRIVER");
        EXPECT_EQ(linesMentioning("absent.wav"), 1);
        EXPECT_EQ(linesMentioning("broken.wav"), 1);
    }
}

TEST_F(SdlAudioTest, OnTheMixerAReusedChannelEndsTheVoiceThatHadIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlMixerAudio audio(AssetPaths({files.root()}), sink(), SdlMixerAudio::Output::Speaker, 1);
        ASSERT_TRUE(audio.awaitDevice(30));
        ASSERT_FALSE(audio.silent()) << (log.empty() ? "" : log.back());
        const auto first = audio.play("sounds/long.wav", 0.5f, true, false);
        EXPECT_TRUE(audio.isPlaying(first));
        const int half = Mix_Volume(0, -1);
        audio.setVolume(first, 2);  // out of range: full volume, no more
        const int full = Mix_Volume(0, -1);
        EXPECT_NEAR(2 * half, full, 1);
        audio.setVolume(first, 1);
        EXPECT_EQ(Mix_Volume(0, -1), full);
        // Full volume on a channel leaves room for others beside it in the 16-bit mix.
        EXPECT_LT(full, MIX_MAX_VOLUME / 2);
        EXPECT_GT(full, 0);

        const auto second = audio.play("sounds/long.wav", 1, false, false);
        EXPECT_FALSE(audio.isPlaying(first)) << "its only channel went to the second voice";
        EXPECT_TRUE(audio.isPlaying(second));
        audio.stop(first);  // stopping a voice that lost its channel leaves the new one alone
        EXPECT_TRUE(audio.isPlaying(second));
        audio.stop(second);
        EXPECT_FALSE(audio.isPlaying(second));

        const auto music = audio.play("sounds/long.wav", 1, true, true);
        EXPECT_TRUE(audio.isPlaying(music));
        const auto next = audio.play("sounds/long.wav", 1, true, true);
        EXPECT_FALSE(audio.isPlaying(music));
        EXPECT_TRUE(audio.isPlaying(next));
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

// The device opens while the game plays: here SDL's disk driver writing into a FIFO, which
// opens only once someone reads it. Until then voices play in game time; then the music and the
// loops go on aloud with the voices they had, and a one-shot under way ends in silence.
TEST_F(SdlAudioTest, ADeviceThatComesLateTakesOverTheMusicAndTheLoops) {
    const auto fifo = files.root() / "device.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
    std::thread reader;
    {
        SdlMixerAudio audio(AssetPaths({files.root()}), sink(), SdlMixerAudio::Output::Speaker, 32,
                            {.openSeconds = 0.05, .closeSeconds = 10});
        const auto music = audio.play("sounds/long.wav", 1, true, true);
        const auto loop = audio.play("sounds/half.wav", 0.5f, true, false);
        const auto once = audio.play("sounds/half.wav", 1, false, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        audio.advance(0.1);
        audio.advance(0.1);
        EXPECT_TRUE(audio.silent());
        EXPECT_EQ(linesMentioning("the sound device did not open within 0.05 s; playing silently"),
                  1);
        EXPECT_TRUE(audio.isPlaying(music) && audio.isPlaying(loop) && audio.isPlaying(once));

        reader = std::thread([&fifo] {
            const int fd = ::open(fifo.c_str(), O_RDONLY);
            char buffer[4096];
            while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
            }
            if (fd >= 0) ::close(fd);
        });
        EXPECT_TRUE(audio.awaitDevice(20));  // no ASSERT: the reader must be let go below
        EXPECT_FALSE(audio.silent());
        EXPECT_EQ(linesMentioning("sound is on"), 1) << (log.empty() ? "" : log.back());
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(-1), 1) << "the loop, aloud; not the one-shot";
        EXPECT_TRUE(audio.isPlaying(music) && audio.isPlaying(loop) && audio.isPlaying(once));
        audio.setVolume(loop, 1);
        audio.advance(0.35);
        EXPECT_FALSE(audio.isPlaying(once)) << "it ended at its length, 0.5 s after it started";
        audio.stop(loop);
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_TRUE(audio.isPlaying(audio.play("sounds/half.wav", 1, false, false)));
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    // Should the device never have opened, a writer of our own lets the reader go.
    if (const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); unblock >= 0)
        ::close(unblock);
    if (reader.joinable()) reader.join();
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(linesMentioning("did not close"), 0);
}

// Run in a child process of its own: a device that hangs for good, in its opening or in its
// closing, is left to its thread. The mixer lets go within its limits, the next mixer in the
// process keeps off SDL audio (the stuck thread may still be inside), and the process still ends
// cleanly around the stuck thread (under the sanitizers: with no leak reported). Exit status 0
// when all of that held.
int leaveAHangingDeviceBehind(const std::string& driverFile, const char* ioDelay,
                              const std::filesystem::path& content) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", driverFile.c_str(), 1);
    if (ioDelay) ::setenv("SDL_DISKAUDIODELAY", ioDelay, 1);
    std::vector<std::string> lines;
    auto said = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    const auto started = std::chrono::steady_clock::now();
    {
        SdlMixerAudio audio(
            AssetPaths({content}), [&](const std::string& l) { lines.push_back(l); },
            SdlMixerAudio::Output::Speaker, 32, {.openSeconds = 0.2, .closeSeconds = 0.2});
        const bool opened = audio.awaitDevice(1) && !audio.silent();
        if (opened != (ioDelay != nullptr)) return 2;
        if (!audio.isPlaying(audio.play("sounds/half.wav", 1, false, false))) return 3;
        // The device's thread is into its first (ten-minute) wait once it has mixed a chunk.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    {
        SdlMixerAudio next(AssetPaths({content}),
                           [&](const std::string& l) { lines.push_back(l); });
        if (!next.silent() || !said("still held by an earlier one that hung")) return 4;
        if (!next.isPlaying(next.play("sounds/half.wav", 1, false, false))) return 5;
    }
    if (ioDelay && !said("the sound device did not close within 0.2 s")) return 6;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return seconds < 10 ? 0 : 7;  // the device hangs for ever, or for ten minutes
}

TEST_F(SdlAudioTest, ADeviceThatNeverOpensOrNeverClosesIsLeftBehindAndTheProcessEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto fifo = files.root() / "nobody-reads.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EXIT(std::exit(leaveAHangingDeviceBehind(fifo.string(), nullptr, files.root())),
                ::testing::ExitedWithCode(0), "")
        << "a device that never opens";
    EXPECT_EXIT(std::exit(leaveAHangingDeviceBehind("/dev/null", "600000", files.root())),
                ::testing::ExitedWithCode(0), "")
        << "a device whose buffer lasts ten minutes";
}

}  // namespace
}  // namespace engine
#endif  // JM_HAVE_SDL
