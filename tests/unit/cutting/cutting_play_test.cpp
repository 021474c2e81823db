// Each fruit through the whole cutting scene with pointer input: the bowl to the board, every
// cut with the knife, every piece to its slot on the plate, the next button. Each stage is
// checked as it unlocks.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "game/input/drag.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/ui/image.h"
#include "tests/unit/cutting/cutting_fixture.h"

namespace cutting_test {

class CuttingPlay : public ::testing::TestWithParam<Fruit> {};

TEST_P(CuttingPlay, BowlKnifeCutsPlateAndNext) {
    const Fruit& f = GetParam();
    CuttingWorld s(f.id);
    EXPECT_EQ(s.game.state().level, "CuttingScene");

    // Only the chosen fruit is shown.
    for (const Fruit& other : allFruits()) {
        const bool mine = other.id == f.id;
        EXPECT_EQ(s.present(other.bowl), mine) << other.bowl;
        EXPECT_EQ(s.present(other.group), mine) << other.group;
        EXPECT_EQ(s.any(other.slots).activeSelf(), mine) << other.slots;
    }
    EXPECT_FALSE(s.present("plate"));
    EXPECT_FALSE(s.imageOn(f.landing)) << "the board is empty until the bowl comes";

    // The bowl lands on the board; the knife slides in for half a second.
    s.bowlToBoard(f);
    EXPECT_FALSE(s.present(f.bowl));
    EXPECT_FALSE(s.present("bowlarrow"));
    EXPECT_TRUE(s.imageOn(f.landing));
    EXPECT_EQ(s.soundsPlayed(f.landing), 1);
    EXPECT_EQ(particlesOf(s.any(f.group)).timesPlayed(), 1u);
    EXPECT_TRUE(s.present("plate"));
    EXPECT_TRUE(s.imageOn("pick_knife_cut_fruit"));
    EXPECT_FALSE(s.present("knife"));
    s.game.seconds(0.5);
    ASSERT_TRUE(s.knifeReady());
    EXPECT_FALSE(s.present("tempknife"));

    // Exactly the first piece is armed, however the fruit arms it.
    for (const std::string& piece : f.pieces)
        EXPECT_EQ(s.colliderOn(piece), piece == f.cuts.front().piece) << piece;

    for (std::size_t i = 0; i < f.cuts.size(); ++i) {
        const Cut& cut = f.cuts[i];
        SCOPED_TRACE(cut.piece);
        ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady() && s.colliderOn(cut.piece); }, 5));
        s.game.press("knife");
        s.game.moveTo(cut.piece);
        s.game.frames(1);
        // The knife vanishes under the finger and the cut picture plays.
        EXPECT_TRUE(s.knifeHidden());
        EXPECT_TRUE(s.imageOn(cut.picture));
        EXPECT_TRUE(s.animationOn(cut.picture));
        s.game.release();
        ASSERT_TRUE(s.stepUntil(
            [&] { return !s.present(cut.picture) || !s.any(cut.picture).tryGet<engine::Image>(); },
            3))
            << "the cut picture never finished";
        for (const std::string& piece : cut.falling) {
            EXPECT_TRUE(s.any(piece).tryGet<engine::Animator>() == nullptr || s.animationOn(piece))
                << piece << " falls aside";
        }
        if (i + 1 < f.cuts.size()) {
            ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady(); }, 3)) << "the knife came back";
        }
    }

    // The knife leaves to the left, as the last cut left it.
    const float restX = s.any("knife").localPosition().x;
    ASSERT_TRUE(s.stepUntil([&] { return s.any("knife").localPosition().x < restX - 1; }, 3));
    switch (f.leaving) {
        case KnifeLeaving::Visible:
            EXPECT_TRUE(s.knifeReady());
            break;
        case KnifeLeaving::PictureOff:
            EXPECT_TRUE(s.present("knife"));
            EXPECT_FALSE(s.imageOn("knife"));
            break;
        case KnifeLeaving::Hidden:
            EXPECT_FALSE(s.any("knife").activeSelf());
            break;
    }
    ASSERT_TRUE(s.stepUntil([&] { return s.game.any("knife") == nullptr; }, 1));
    EXPECT_TRUE(s.textOn("Drop_plate"));
    s.waitForPlate(f);
    EXPECT_NEAR(s.any("plate").position().x, -6.2f, 1e-3f);

    // The pieces go to the plate one at a time, each making the next draggable.
    const bool slotsStayArmed = f.id == "banana" || f.id == "mango" || f.id == "grapes";
    for (std::size_t i = 0; i < f.plating.size(); ++i) {
        const auto& [piece, slot] = f.plating[i];
        SCOPED_TRACE(piece);
        ASSERT_NE(s.any(piece).findComponent("Drag"), nullptr);
        EXPECT_FALSE(s.imageOn(slot));
        s.game.drag(piece, slot);
        EXPECT_FALSE(s.present(piece));
        EXPECT_TRUE(s.imageOn(slot));
        EXPECT_EQ(s.soundsPlayed(slot), 1);
        EXPECT_EQ(s.colliderOn(slot), slotsStayArmed) << "a filled slot takes no more pieces";
        if (i + 1 < f.plating.size()) {
            const std::string& next = f.plating[i + 1].first;
            EXPECT_TRUE(s.colliderOn(next));
            EXPECT_NE(s.any(next).findComponent("Drag"), nullptr) << next;
        }
    }
    EXPECT_EQ(particlesOf(s.any("plate")).timesPlayed(), f.plating.size());

    // The success sound at once; the next button works once it has slid in.
    EXPECT_FALSE(s.present("Drop_plate"));
    EXPECT_EQ(s.soundsPlayed("youdidit_sound"), 1);
    s.game.seconds(0.5);
    s.game.tap("next");
    s.game.frames(1);
    EXPECT_EQ(s.game.world().sceneName(), "CuttingScene") << "too early: still sliding";
    s.game.seconds(0.6);
    EXPECT_NEAR(s.any("next").localPosition().y, 121.0f, 1e-3f);
    s.game.tap("next");
    s.game.frames(1);
    EXPECT_EQ(s.game.world().sceneName(), "Juicemaking");
    engine::GameObject* music = s.game.any("bgsound");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->kept());
    EXPECT_EQ(s.soundsPlayed("bgsound"), 1) << "the music plays on, never twice";
    EXPECT_TRUE(s.game.eventsOf("handler_ended").empty());
}

INSTANTIATE_TEST_SUITE_P(EachFruit, CuttingPlay, ::testing::ValuesIn(allFruits()), fruitName);

TEST(CuttingInstruction, PicturesTheFruitOnTheBoardWhicheverItIs) {
    std::set<std::string> pictures;
    for (const Fruit& f : allFruits()) {
        CuttingWorld s(f.id);
        s.bowlToBoard(f);
        ASSERT_TRUE(s.imageOn("pick_knife_cut_fruit")) << f.id;
        const std::string& picture = imageOf(s.any("pick_knife_cut_fruit")).picture;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(JM_SOURCE_CONTENT_DIR) / picture))
            << f.id << ": " << picture;
        pictures.insert(picture);
    }
    EXPECT_EQ(pictures.size(), allFruits().size()) << "one picture for each fruit";
}

}  // namespace cutting_test
