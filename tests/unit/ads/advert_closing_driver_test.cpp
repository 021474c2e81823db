// The robot player with an advert in its way: it waits while the advert is up, closes it after
// a moment's look with the close button, and then goes on with its own plan.
#include "app/ads/advert_closing_driver.h"

#include <gtest/gtest.h>

#include "tests/unit/ads/ad_test_world.h"

namespace {

using engine::PointerEvent;

// Presses the middle of the screen every frame, so it is plain when it is asked.
class PressingDriver : public app::Driver {
  public:
    int asked = 0;
    std::vector<PointerEvent> nextFrame(engine::World&) override {
        ++asked;
        return {{PointerEvent::Type::Down, 667, 375}};
    }
    State state() const override { return State::Running; }
    std::string summary() const override { return "pressing"; }
};

TEST(AdvertClosingDriver, TheRobotWaitsWhileAnAdvertIsUpAndClosesItAfterALook) {
    ads_test::AdTestWorld w;
    auto inner = std::make_unique<PressingDriver>();
    PressingDriver& robot = *inner;
    app::AdvertClosingDriver driver(std::move(inner),
                                    [&]() -> const engine::LocalMobileAds* { return &w.ads(); });
    auto frame = [&] {
        auto events = driver.nextFrame(w.world());
        w.frames(1, events);
        return events;
    };

    auto ad = w.ads().makeInterstitial("unit");
    ad->loadAd({});
    w.seconds(2);
    EXPECT_EQ(frame().size(), 1u);
    EXPECT_EQ(robot.asked, 1);

    ad->show();
    int quiet = 0;
    while (w.ads().interstitialShowing() && quiet < 300) {
        if (frame().empty()) ++quiet;
    }
    EXPECT_FALSE(w.ads().interstitialShowing());
    EXPECT_NEAR(quiet / 60.0, app::AdvertClosingDriver::kLookSeconds, 0.05);
    EXPECT_EQ(robot.asked, 1) << "the robot's plan waited while the advert was up";
    frame();
    EXPECT_EQ(robot.asked, 2);
}

}  // namespace
