// A scene file drawn the way the game draws it: through the engine's draw list and the
// offscreen backend, checked at known pixels rather than against a whole golden image.
#ifdef JM_HAVE_SDL
#include <gtest/gtest.h>

#include "platform/backend/draw_list_builder.h"
#include "platform/sdl/sdl_offscreen_backend.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/engine/engine_fixture.h"
#include "tests/unit/sdl/sdl_test_files.h"

namespace {

// Holds one scene of five objects, each placed so that its own test can sample pixels no other
// object covers; moving or resizing one means reworking the sampled points. The canvas centre is
// pixel (667, 375) and y turns over, so a position [x, y] lands at (667 + x, 375 - y): "bar" at
// [0, -175] is centred at (667, 550).
class SceneRender : public engine_test::EngineTest {
  protected:
    void SetUp() override {
        files_.solidSvg("pictures/green.svg", "#00c000");
        files_.solidSvg("pictures/red.svg", "#ff0000");
        // Canvas pixels from the screen centre, y up, as every game scene is laid out.
        scene("S", R"({"objects": [{"name": "Canvas", "scale": 0.013333333, "size": [1334, 750],
          "children": [
            {"name": "square", "position": [-467, 175], "size": [100, 100],
             "image": {"picture": "pictures/green.svg"}},
            {"name": "ghost", "position": [0, 175], "size": [100, 100],
             "image": {"picture": "pictures/red.svg", "color": [1, 1, 1, 0]}},
            {"name": "bar", "position": [0, -175], "size": [400, 50],
             "image": {"picture": "pictures/green.svg", "fill": 0.5}},
            {"name": "over", "position": [-467, 175], "size": [40, 40],
             "image": {"picture": "pictures/red.svg"}},
            {"name": "sign", "position": [400, 175], "size": [100, 50],
             "text": {"text": "Hi", "enabled": false, "backdrop": "pictures/red.svg",
                      "backdropSize": [200, 120]}}
          ]}]})");
        // A failed load ends the setup here and the test body is skipped, so no test meets a null
        // backend_.
        ASSERT_EQ(load("S"), "");
        frames(1);
        backend_ = std::make_unique<engine::SdlOffscreenBackend>(
            engine::AssetPaths{{files_.root()}}, [](const std::string&) {});
    }
    // Each call builds the draw list afresh from the world and presents it, so a change made to an
    // object between two calls shows without stepping a frame.
    SDL_Color at(int x, int y) {
        backend_->present(engine::buildDrawList(world_));
        return backend_->pixel(x, y);
    }
    // Each channel may be off by up to 11, and alpha is not compared. Green is 192 because #00c000
    // has 0xc0 there.
    static bool is(SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
    }
    // Declared before backend_ so that it is destroyed after it.
    sdltest::TempContent files_;
    std::unique_ptr<engine::SdlOffscreenBackend> backend_;
};

TEST_F(SceneRender, PicturesLandWhereTheSceneSaysInDrawOrder) {
    // "square" is centred at canvas (200, 200) from the top-left; "over" sits on its middle.
    EXPECT_TRUE(is(at(170, 230), 0, 192, 0)) << "the square's corner area";
    EXPECT_TRUE(is(at(200, 200), 255, 0, 0)) << "later objects are drawn on top";
}

TEST_F(SceneRender, AnImageWithAlphaZeroIsNotDrawn) {
    // Bare canvas: "ghost" starts at y 150, well below this point.
    const SDL_Color background = at(667, 50);
    const SDL_Color c = at(667, 200);
    EXPECT_TRUE(is(c, background.r, background.g, background.b));
    // Turning the same picture opaque shows that alpha alone kept it out.
    imageOf(world_.find("ghost")).setWhiteAlpha(1);
    EXPECT_TRUE(is(at(667, 200), 255, 0, 0));
}

TEST_F(SceneRender, AHalfFilledBarShowsItsLeftHalf) {
    const SDL_Color background = at(667, 50);
    // The bar spans x 467 to 867 and a fill of 0.5 ends at 667, so 517 is filled and 817 is not.
    EXPECT_TRUE(is(at(667 - 150, 550), 0, 192, 0)) << "left half drawn";
    EXPECT_TRUE(is(at(667 + 150, 550), background.r, background.g, background.b))
        << "right half empty";
    imageOf(world_.find("bar")).fill = 1;
    EXPECT_TRUE(is(at(667 + 150, 550), 0, 192, 0));
}

TEST_F(SceneRender, AWordsSignComesAndGoesWithItsWordsAtItsOwnSize) {
    // "sign" is centred at canvas (1067, 200); its backdrop reaches 100 by 60 from there, past
    // the words' own 50 by 25.
    const SDL_Color background = at(667, 50);
    EXPECT_TRUE(is(at(1147, 245), background.r, background.g, background.b)) << "words off";
    engine::Text& words = textOf(world_.find("sign"));
    words.setEnabled(true);
    EXPECT_TRUE(is(at(1147, 245), 255, 0, 0)) << "words on: the sign at its own size";
    EXPECT_TRUE(is(at(1067 + 110, 200), background.r, background.g, background.b))
        << "and no larger";
    // A zero size falls back to the object's 100 by 50, x 1017 to 1117 and y 175 to 225: (1107,
    // 220) is inside, (1147, 245) outside.
    words.backdropSize = {0, 0};
    EXPECT_TRUE(is(at(1067 + 40, 200 + 20), 255, 0, 0)) << "without a size, the object's";
    EXPECT_TRUE(is(at(1147, 245), background.r, background.g, background.b));
}

TEST_F(SceneRender, AHiddenObjectIsNotDrawn) {
    world_.find("square").setActive(false);
    const SDL_Color background = at(667, 50);
    // This point lies outside "over", a sibling that is still drawn and would cover the square's
    // middle.
    EXPECT_TRUE(is(at(170, 230), background.r, background.g, background.b));
}

}  // namespace
#endif
