// The grown-ups' corner with more rows than one column holds, as choices are added: every row
// still fits the screen with a target a finger can hit, and each tap reaches its own row only.
#include "game/trust/corner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/world.h"

namespace {

TEST(GrownUpsCorner, MoreRowsShareTheScreenAndEachTapReachesItsOwnRow) {
    for (std::size_t count : {4u, 7u, 8u, 9u, 12u}) {
        SCOPED_TRACE(count);
        std::vector<int> taps(count, 0);
        std::vector<game::trust::CornerRow> rows;
        for (std::size_t i = 0; i < count; ++i)
            rows.push_back({"Row " + std::to_string(i), [] { return true; },
                            [&taps, i] { ++taps[i]; }, "row" + std::to_string(i)});
        game::trust::Corner corner(std::move(rows));
        engine::World world(engine::Services{});
        corner.open(world);

        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vec2 at = corner.rowTarget(i);
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, 750);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, 1334);
            // Rows a finger can tell apart: no other row's target within a row's height.
            for (std::size_t j = 0; j < i; ++j) {
                const engine::Vec2 other = corner.rowTarget(j);
                EXPECT_TRUE(std::abs(at.x - other.x) > 150 || std::abs(at.y - other.y) >= 100)
                    << "rows " << j << " and " << i;
            }
            EXPECT_LT(corner.doneCentre().y - at.y, 750) << "the done button is on the screen";
            EXPECT_GT(corner.doneCentre().y - at.y, 48) << "below every row";
            std::vector<engine::PointerEvent> tap{{engine::PointerEvent::Type::Down, at.x, at.y},
                                                  {engine::PointerEvent::Type::Up, at.x, at.y}};
            corner.beforeFrame(world, tap);
        }
        EXPECT_EQ(taps, std::vector<int>(count, 1));
        EXPECT_LT(corner.doneCentre().y + 52, 750) << "the done button is on the screen";
        EXPECT_TRUE(corner.showing());
    }
}

}  // namespace
