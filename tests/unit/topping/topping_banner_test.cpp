// The topping scene asks the ad manager that came with the first scene for a banner as it
// starts, while its first panel is still sliding in.
#include <gtest/gtest.h>

#include "game/scenes/topping/topping.h"
#include "game/state/general_script.h"
#include "tests/unit/ads/ad_test_world.h"

namespace {

TEST(ToppingBanner, IsRequestedAtTheStartEvenWithoutAGlass) {
    for (const char* glass : {"glass2", ""}) {
        SCOPED_TRACE(glass);
        ads_test::AdTestWorld w;
        w.load("Splash");  // the ad manager lives from the first scene on
        w.frames(2);
        const std::size_t before = w.ad("banner_request").size();
        w.game.state().glass = glass;
        w.game.state().selecteditem = "banana";
        w.load("Topping");
        w.frames(1);
        EXPECT_EQ(w.ad("banner_request").size(), before + 1);
        EXPECT_LT(w.game.any("ToppingPanel")->localPosition().x, game::Topping::kPanelIn);
        w.seconds(1.1);
        EXPECT_FLOAT_EQ(w.game.any("ToppingPanel")->localPosition().x, game::Topping::kPanelIn);
        EXPECT_TRUE(w.game.eventsOf("handler_ended").empty());
    }
}

}  // namespace
