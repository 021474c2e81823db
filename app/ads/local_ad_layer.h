#pragma once
// Our own local ad layer behind the advertising seams for a run of the executable: it draws over
// the scene, hears the pointer before the game while an advert covers the screen, and traces
// into the run's trace.
#include <functional>
#include <memory>
#include <optional>

#include "app/layers/grown_ups_run.h"
#include "app/seams/driver.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/local_ads.h"
#include "platform/input/pointer_router.h"

namespace app {

class LocalAdLayer : public RunLayer {
  public:
    // A tap on an advert that would take the player out of the game asks `grownUps` first.
    explicit LocalAdLayer(std::shared_ptr<GrownUpsRun> grownUps) : grownUps_(std::move(grownUps)) {}

    std::optional<engine::ScreenBox> closeButton() const;
    const engine::LocalMobileAds* mobileAds() const { return mobileAds_.get(); }

    void worldReady(engine::World& world, const Options& options) override;
    void pointer(engine::World& world, std::vector<engine::PointerEvent>& events) override;
    void draw(engine::DrawList& list) override;
    std::vector<engine::PictureUse> pictures() const override;
    void shutdown() override;

  private:
    std::shared_ptr<GrownUpsRun> grownUps_;
    std::unique_ptr<engine::LocalMobileAds> mobileAds_;
    std::unique_ptr<engine::LocalAdNetwork> network_;
};

// The robot player closes adverts as a person would; the monkey taps where it likes.
void letTheRobotCloseAdverts(MakeDriver& makeAutoplay, std::shared_ptr<const LocalAdLayer> ads);

}  // namespace app
