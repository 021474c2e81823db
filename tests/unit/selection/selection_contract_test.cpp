// The scene contract: every object the selection scene's code looks up is in the scene file,
// in the state the scene must start in, with the components the code reaches for.
#include <filesystem>

#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "game/scenes/selection/selection_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "tests/unit/selection/selection_fixture.h"

namespace selection_test {

// Loads the real selection scene into a fresh world for each test and inspects its objects one
// frame after loading, without any pointer input. The tests check that the pieces, bowl targets,
// arrows, button and sounds exist, carry the components listed for them and start switched on or
// off as expected. Presence is asserted through a pointer from s.game.any first, then must hands
// out a reference for the checks that follow. The last test walks the whole world instead and
// compares file names with what is on disk.
class SelectionContract : public ::testing::Test {
  protected:
    SelectionWorld s;

    // Fails the test with the name when the scene lacks the object.
    engine::GameObject& must(const std::string& name) { return s.any(name); }
};

TEST_F(SelectionContract, EveryPieceIsADraggablePictureWithAHintMotionAndATarget) {
    for (const auto& piece : allPieces()) {
        SCOPED_TRACE(piece);
        // A missing piece ends the whole test here, so the pieces after it go unchecked. The
        // EXPECT lines below only record a failure and let the loop go on.
        ASSERT_NE(s.game.any(piece), nullptr);
        engine::GameObject& o = must(piece);
        EXPECT_TRUE(o.activeInHierarchy());
        EXPECT_NE(o.tryGet<engine::Image>(), nullptr);
        ASSERT_NE(o.tryGet<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(colliderOf(o).enabled());
        EXPECT_NE(o.tryGet<game::Drag>(), nullptr);
        ASSERT_NE(o.tryGet<engine::Motion>(), nullptr) << "its hint motion runs from the start";
        EXPECT_NE(hintMotionOf(o).request.loop, engine::LoopMode::None)
            << "a motion that ends would leave nothing to switch on and off";

        // The target's name is the piece's name with "bowl" in front, spelling included:
        // "graphes1" needs "bowlgraphes1".
        const std::string target = "bowl" + piece;
        ASSERT_NE(s.game.any(target), nullptr) << target;
        engine::GameObject& t = must(target);
        EXPECT_TRUE(t.activeInHierarchy());
        EXPECT_NE(t.tryGet<engine::Image>(), nullptr);
        EXPECT_NE(t.tryGet<engine::AudioSource>(), nullptr);
        EXPECT_NE(t.tryGet<game::HandleCollision>(), nullptr);
        ASSERT_NE(t.tryGet<engine::BoxCollider>(), nullptr);
        EXPECT_FALSE(colliderOf(t).enabled()) << "targets are off until their piece is held";
    }
}

TEST_F(SelectionContract, TheControllerArrowsSparkleSoundsAndNextButtonAreThere) {
    struct Needs {
        const char* name;
        bool active;
    };
    // Being active and having enabled components are separate things. Each row expects an active
    // object, even next and bbowlarrow, whose components are checked as disabled further down.
    // Only the first row spells out Needs, because the list's element type is deduced from it.
    for (const Needs n : {Needs{"Canvas", true},
                          {"starpar2", true},
                          {"bbowlarrow", true},
                          {"Arrow", true},
                          {"bg", true},
                          {"next", true},
                          {"bgsound", true},
                          {"Textmainmenu", true}}) {
        ASSERT_NE(s.game.any(n.name), nullptr) << n.name;
        EXPECT_EQ(must(n.name).activeInHierarchy(), n.active) << n.name;
    }
    EXPECT_NE(must("Canvas").tryGet<game::SelectionScene>(), nullptr);
    EXPECT_NE(must("starpar2").tryGet<engine::ParticleEmitter>(), nullptr);
    for (const char* arrow : {"bbowlarrow", "Arrow"}) {
        EXPECT_NE(must(arrow).tryGet<engine::Image>(), nullptr) << arrow;
        EXPECT_NE(must(arrow).tryGet<engine::Animator>(), nullptr) << arrow;
    }
    // The two arrows start in opposite states, and for each the picture and the animation must
    // agree.
    EXPECT_FALSE(imageOf(must("bbowlarrow")).enabled());
    EXPECT_FALSE(animationOf(must("bbowlarrow")).enabled());
    EXPECT_TRUE(imageOf(must("Arrow")).enabled());
    EXPECT_TRUE(animationOf(must("Arrow")).enabled());
    EXPECT_NE(must("bg").tryGet<engine::AudioSource>(), nullptr);
    EXPECT_NE(must("bgsound").tryGet<engine::AudioSource>(), nullptr);
    ASSERT_NE(must("next").tryGet<engine::Button>(), nullptr);
    EXPECT_FALSE(buttonOf(must("next")).enabled());
    EXPECT_LT(must("next").localPosition().y, -139.0f) << "it slides up into place";
}

TEST_F(SelectionContract, EveryPictureAndSoundItNamesExists) {
    const std::filesystem::path content = JM_SOURCE_CONTENT_DIR;
    const std::filesystem::path assets = JM_BUILD_ASSET_DIR;
    // A name passes when either folder has the file, so it need not be in both.
    auto exists = [&](const std::string& relative) {
        return std::filesystem::exists(content / relative) ||
               std::filesystem::exists(assets / relative);
    };
    int checked = 0;
    s.game.world().forEachObject([&](engine::GameObject& o) {
        // An Image with no picture name has no file to look for, so it is neither checked nor
        // counted.
        if (auto* img = o.tryGet<engine::Image>(); img && !img->picture.empty()) {
            EXPECT_TRUE(exists(img->picture)) << o.path() << ": " << img->picture;
            ++checked;
        }
        if (auto* snd = o.tryGet<engine::AudioSource>()) {
            EXPECT_TRUE(exists(snd->clip)) << o.path() << ": " << snd->clip;
            ++checked;
        }
        if (auto* p = o.tryGet<engine::ParticleEmitter>()) {
            EXPECT_TRUE(exists(p->settings.picture)) << o.path() << ": " << p->settings.picture;
        }
    });
    // Without this floor, a walk that met no objects would pass. The count is per component, so an
    // object with a named picture and a sound adds two, while emitter pictures are checked but not
    // counted.
    EXPECT_GT(checked, 30);
}

}  // namespace selection_test
