#ifdef JM_HAVE_SDL
// The SDL_mixer device, silent (game-time lengths from decoded clips) and on SDL's dummy
// output (real mixer channels), so that no sound card is needed.
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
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

}  // namespace
}  // namespace engine
#endif  // JM_HAVE_SDL
