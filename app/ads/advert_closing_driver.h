#pragma once
// The robot player's eyes for our ad layer. An interstitial covers the game from outside the
// scene, where the robot's plans cannot see it, so this wraps the robot: while an advert is up,
// the robot waits, and after a moment's look the advert is closed with its close button, as
// a parent would; then the robot goes on where it was.
#include <functional>
#include <memory>

#include "app/seams/driver.h"
#include "platform/ads/local_ads.h"

namespace app {

class AdvertClosingDriver : public Driver {
  public:
    // `ads` gives the layer in use, or null while there is none.
    AdvertClosingDriver(std::unique_ptr<Driver> inner,
                        std::function<const engine::LocalMobileAds*()> ads);

    std::vector<engine::PointerEvent> nextFrame(engine::World& world) override;
    State state() const override { return inner_->state(); }
    std::string summary() const override { return inner_->summary(); }
    std::vector<engine::KeyEvent> takeKeys() override { return inner_->takeKeys(); }
    std::vector<std::string> takeScreenshotRequests() override {
        return inner_->takeScreenshotRequests();
    }

    static constexpr double kLookSeconds = 1.0;

  private:
    std::unique_ptr<Driver> inner_;
    std::function<const engine::LocalMobileAds*()> ads_;
    double seenAt_ = -1;
    bool pressed_ = false;
};

}  // namespace app
