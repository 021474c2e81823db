// The game-time rules of a sound device that cannot ask its real output: the browser's.
#include "platform/audio/voice_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(VoiceClockTest, OneShotsLastTheirLengthLoopsUntilStopped) {
    VoiceClock clock;
    std::vector<VoiceClock::Voice> ended;
    // After the clip come its length in seconds, whether it loops, whether it is music, and the
    // list that receives the voices this start puts an end to.
    const auto once = clock.start("sounds/half.wav", 0.5, false, false, ended);
    const auto looped = clock.start("sounds/half.wav", 0.5, true, false, ended);
    const auto stopped = clock.start("sounds/half.wav", 0.5, false, false, ended);
    EXPECT_TRUE(ended.empty());
    EXPECT_NE(once, 0u);
    EXPECT_LT(once, looped) << "ids grow, so they are never reused";
    clock.stop(stopped);
    clock.advance(0.4);
    EXPECT_TRUE(clock.playing(once));
    EXPECT_FALSE(clock.playing(stopped));
    // 0.4 and 0.1 bring the voice to its 0.5 s: reaching the length ends it, without having to
    // pass it.
    clock.advance(0.1);
    EXPECT_FALSE(clock.playing(once)) << "ends exactly at its length";
    clock.advance(100);
    EXPECT_TRUE(clock.playing(looped));
    clock.stop(looped);
    EXPECT_FALSE(clock.playing(looped));
    // Zero is no voice's id, so asking about it is allowed and answers false, as it does for the
    // silent voice.
    EXPECT_FALSE(clock.playing(0));
    EXPECT_FALSE(clock.playing(clock.silentVoice()));
}

TEST(VoiceClockTest, MusicIsOnePieceAtATimeAndTakesNoEffectVoice) {
    VoiceClock clock(2);
    std::vector<VoiceClock::Voice> ended;
    const auto first = clock.start("sounds/music.wav", 5, true, true, ended);
    const auto a = clock.start("sounds/pop.wav", 1, false, false, ended);
    const auto b = clock.start("sounds/pop.wav", 1, false, false, ended);
    EXPECT_TRUE(ended.empty()) << "two effects fit beside the music";
    // Both effect voices are busy at this point, so this also shows that new music replaces the
    // old piece and leaves the effects alone.
    const auto second = clock.start("sounds/music.wav", 5, false, true, ended);
    EXPECT_EQ(ended, std::vector<VoiceClock::Voice>{first});
    EXPECT_FALSE(clock.playing(first));
    EXPECT_TRUE(clock.playing(a));
    EXPECT_TRUE(clock.playing(b));
    clock.advance(4.9);
    EXPECT_TRUE(clock.playing(second));
    // 4.9 and 0.2 make 5.1 s, just past the length of 5.
    clock.advance(0.2);
    EXPECT_FALSE(clock.playing(second)) << "music that does not loop ends too";
}

TEST(VoiceClockTest, WhenEveryEffectVoiceIsBusyTheOldestMakesWay) {
    VoiceClock clock(2);
    std::vector<VoiceClock::Voice> ended;
    const auto oldest = clock.start("sounds/hum.wav", 2, true, false, ended);
    const auto middle = clock.start("sounds/pop.wav", 1, false, false, ended);
    const auto music = clock.start("sounds/music.wav", 5, true, true, ended);
    // The third effect for two voices; the music started in between takes none of them. The first
    // effect goes because it began first, though the middle one has less left to play.
    const auto newest = clock.start("sounds/pop.wav", 1, false, false, ended);
    EXPECT_EQ(ended, std::vector<VoiceClock::Voice>{oldest}) << "a loop is not spared";
    EXPECT_TRUE(clock.playing(middle));
    EXPECT_TRUE(clock.playing(newest));
    EXPECT_TRUE(clock.playing(music));
}

TEST(VoiceClockTest, ALengthLearnedLaterCountsTheTimeAlreadyPlayed) {
    struct Case {
        const char* what;
        double playedBefore;
        double length;
        bool loop;
        bool playingAfterLearning;
        double moreToPlay;  // then still playing until just before this much more
    };
    const Case cases[] = {
        {"some left", 0.3, 1.0, false, true, 0.7},
        {"already over", 1.2, 1.0, false, false, 0},
        {"exactly over", 1.0, 1.0, false, false, 0},
        {"a loop never ends", 9.0, 1.0, true, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceClock clock;
        std::vector<VoiceClock::Voice> ended;
        // A length of -1 means not known yet. The voice plays on and its clip is listed by
        // waiting() until learn() supplies the length.
        const auto voice = clock.start("sounds/late.wav", -1, c.loop, false, ended);
        // At 50 s this voice outlasts the longest wait before learning, 9 s, so only a length
        // learned by mistake could end it.
        const auto other = clock.start("sounds/known.wav", 50, false, false, ended);
        clock.advance(c.playedBefore);
        EXPECT_TRUE(clock.playing(voice)) << "an unknown length never ends by itself";
        EXPECT_EQ(clock.waiting(), std::vector<std::string>{"sounds/late.wav"});
        clock.learn("sounds/late.wav", c.length);
        EXPECT_TRUE(clock.waiting().empty());
        EXPECT_EQ(clock.playing(voice), c.playingAfterLearning);
        EXPECT_TRUE(clock.playing(other)) << "only the named clip's voices learn";
        if (!c.playingAfterLearning) continue;
        // For the first case, 0.3 s played and 0.69 more make 0.99 of 1.0, so it still plays; the
        // next 0.02 takes it to 1.01 and ends it. The loop goes on past both.
        clock.advance(c.moreToPlay - 0.01);
        EXPECT_TRUE(clock.playing(voice));
        clock.advance(0.02);
        EXPECT_EQ(clock.playing(voice), c.loop);
    }
}

}  // namespace
}  // namespace engine
