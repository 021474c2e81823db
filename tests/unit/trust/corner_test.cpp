// The grown-ups' corner with more rows than today's four, as later choices will add: every row
// still fits the screen with a target a finger can hit, and each tap reaches its own row only.
#include "game/trust/corner.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace {

TEST(GrownUpsCorner, MoreRowsShareTheScreenAndEachTapReachesItsOwnRow) {
    for (std::size_t count : {4u, 7u, 9u}) {
        SCOPED_TRACE(count);
        std::vector<int> taps(count, 0);
        std::vector<game::trust::CornerRow> rows;
        for (std::size_t i = 0; i < count; ++i)
            rows.push_back({"Row " + std::to_string(i), [] { return true; },
                            [&taps, i] { ++taps[i]; }, "row" + std::to_string(i)});
        game::trust::Corner corner(std::move(rows));
        engine::World world(engine::Services{});
        corner.open(world);

        float previous = -1000;
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vec2 at = corner.rowTarget(i);
            EXPECT_GE(at.y - previous, 48) << "rows a finger can tell apart";
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, 750);
            previous = at.y;
            std::vector<engine::PointerEvent> tap{{engine::PointerEvent::Type::Down, at.x, at.y},
                                                  {engine::PointerEvent::Type::Up, at.x, at.y}};
            corner.beforeFrame(world, tap);
        }
        EXPECT_EQ(taps, std::vector<int>(count, 1));
        EXPECT_LT(corner.doneCentre().y + 52, 750) << "the done button is on the screen";
        EXPECT_GT(corner.doneCentre().y - previous, 48);
        EXPECT_TRUE(corner.showing());
    }
}

}  // namespace
