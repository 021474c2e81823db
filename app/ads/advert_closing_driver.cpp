/*
 * Stands in front of another driver and leaves it unasked while an interstitial shows, so its plan
 * resumes where it paused. The closing press spans two frames, Down and then Up, with pressed_
 * remembering the half still owed.
 */
#include "app/ads/advert_closing_driver.h"

#include "platform/scene/world.h"

namespace app {

using engine::PointerEvent;

AdvertClosingDriver::AdvertClosingDriver(std::unique_ptr<Driver> inner,
                                         std::function<const engine::LocalMobileAds*()> ads)
    : inner_(std::move(inner)), ads_(std::move(ads)) {}

std::vector<PointerEvent> AdvertClosingDriver::nextFrame(engine::World& world) {
    const engine::LocalMobileAds* ads = ads_ ? ads_() : nullptr;
    if (!ads || !ads->interstitialShowing()) {
        seenAt_ = -1;
        pressed_ = false;
        return inner_->nextFrame(world);
    }
    const engine::Vec2 close = ads->closeButtonCentre();
    if (pressed_) {
        pressed_ = false;
        return {{PointerEvent::Type::Up, close.x, close.y}};
    }
    // An advert first seen at 12.0 is pressed on the first frame at 13.0 or later.
    if (seenAt_ < 0) seenAt_ = world.time();
    if (world.time() - seenAt_ < kLookSeconds) return {};
    world.trace({{"ev", "robot"}, {"action", "close_advert"}});
    pressed_ = true;
    return {{PointerEvent::Type::Down, close.x, close.y}};
}

}  // namespace app
