#ifdef JM_HAVE_SDL
// A frame drawn by its changed regions alone must be the frame drawn whole: a robot round of
// the real scenes, through the engine, drawn both ways onto two offscreen outputs and
// compared pixel for pixel after every frame.
#include <gtest/gtest.h>

#include <cstring>

#include "app/robot/robot_driver.h"
#include "platform/backend/draw_list_builder.h"
#include "platform/input/pointer_router.h"
#include "platform/sdl/sdl_offscreen_backend.h"
#include "tests/support/game_world.h"

namespace {

using app::Driver;
using app::robot::Choices;
using app::robot::RobotDriver;
using testing_support::GameWorld;

engine::AssetPaths gameContent() {
    engine::AssetPaths paths;
    paths.addRoot(JM_SOURCE_CONTENT_DIR);
    paths.addRoot(JM_BUILD_ASSET_DIR);
    return paths;
}

std::unique_ptr<engine::SdlOffscreenBackend> output(bool onlyChanges) {
    engine::SdlOffscreenBackend::Options o;
    // Not the reference size, so that pictures are scaled and rounded as on a real screen.
    o.width = 1000, o.height = 600;
    o.onlyChanges = onlyChanges;
    return std::make_unique<engine::SdlOffscreenBackend>(
        gameContent(), [](const std::string&) {}, std::move(o));
}

// The first differing pixel, or an empty string when the two frames are the same.
std::string firstDifference(const SDL_Surface& a, const SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(a.w) * 4) == 0) continue;
        for (int x = 0; x < a.w; ++x)
            if (std::memcmp(rowA + x * 4, rowB + x * 4, 4) != 0)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return {};
}

TEST(ChangedRegions, ARobotRoundDrawnByChangesEqualsItDrawnWhole) {
    GameWorld gw;
    gw.load("Splash");
    auto whole = output(false), changes = output(true);
    Choices c;
    c.fruit = "mango";
    RobotDriver robot(app::robot::allPlanners(), c, 1, std::nullopt);
    engine::World& w = gw.world();
    std::string previousScene;
    int partial = 0, unchanged = 0, frames = 0;
    while (w.time() < 240 && robot.state() == Driver::State::Running) {
        engine::stepWithPointer(w, 1.0 / 60.0, robot.nextFrame(w));
        const engine::DrawList list = engine::buildDrawList(w);
        whole->present(list);
        changes->present(list);
        ++frames;
        const engine::Damage& damage = changes->renderer().lastDamage();
        if (damage.nothing())
            ++unchanged;
        else if (!damage.full)
            ++partial;
        const std::string difference = firstDifference(whole->surface(), changes->surface());
        ASSERT_EQ(difference, "") << "frame " << frames << " in " << w.sceneName();
        if (w.sceneName() != previousScene) {
            previousScene = w.sceneName();
            whole->sceneChanged();
            changes->sceneChanged();
        }
    }
    ASSERT_EQ(robot.state(), Driver::State::Done) << robot.summary();
    // Both ways were taken, or the comparison proved nothing.
    EXPECT_GT(partial, frames / 10);
    EXPECT_GT(unchanged, 0);
    RecordProperty("frames", frames);
    RecordProperty("partial", partial);
    RecordProperty("unchanged", unchanged);
}

}  // namespace
#endif
