/*
 * Stands between the run and the ad objects: it builds the mobile ads and the ad network once a
 * world exists, registers both as the installed SDKs, and passes each frame's pointer events,
 * drawing and picture list to the mobile ads. Before worldReady and after shutdown both pointers
 * are null, so the calls in between test for that and do nothing or return an empty result.
 */
#include "app/ads/local_ad_layer.h"

#include "app/ads/advert_closing_driver.h"
#include "game/flow/store_pages.h"
#include "platform/ads/installed_ads.h"
#include "platform/device/browser.h"
#include "platform/scene/world.h"

namespace app {

std::optional<engine::ScreenBox> LocalAdLayer::closeButton() const {
    if (!mobileAds_ || !mobileAds_->interstitialShowing()) return std::nullopt;
    return mobileAds_->closeButtonBox();
}

void LocalAdLayer::worldReady(engine::World& world, const Options&) {
    auto trace = [&world](nlohmann::ordered_json line) { world.trace(std::move(line)); };
    mobileAds_ = std::make_unique<engine::LocalMobileAds>(world.reachability(), trace);
    // The way out is handed to the grown-ups' layer as a callback, so the store page opens and
    // `leave` runs only when that layer calls it. With no such layer the tap leads nowhere.
    network_ = std::make_unique<engine::LocalAdNetwork>(trace);
    // Our house adverts tell of the studio's games: their way out is our own store page.
    mobileAds_->setBeforeLeaving([grownUps = grownUps_, &world](std::function<void()> leave) {
        if (!grownUps->layer) return;
        grownUps->layer->ask("advert", [&world, leave = std::move(leave)] {
            world.browser().open(game::storePageAddress());
            leave();
        });
    });
    engine::installAdSdks({mobileAds_.get(), network_.get()});
}

void LocalAdLayer::pointer(engine::World& world, std::vector<engine::PointerEvent>& events) {
    if (mobileAds_) mobileAds_->beforeFrame(world.time(), events);
}

void LocalAdLayer::draw(engine::DrawList& list) {
    if (mobileAds_) mobileAds_->draw(list);
}

std::vector<engine::PictureUse> LocalAdLayer::pictures() const {
    return mobileAds_ ? mobileAds_->pictures() : std::vector<engine::PictureUse>{};
}

// The world still stands here; its ad manager keeps its adverts, which then find no SDK.
void LocalAdLayer::shutdown() {
    // The installed SDKs are raw pointers into this layer, so they are taken out before the
    // objects behind them are destroyed.
    engine::installAdSdks({});
    mobileAds_.reset();
    network_.reset();
}

void letTheRobotCloseAdverts(MakeDriver& makeAutoplay, std::shared_ptr<const LocalAdLayer> ads) {
    // The old maker is copied first: the new lambda replaces it in the same variable and still has
    // to call it.
    auto robot = makeAutoplay;
    if (!robot) return;
    makeAutoplay = [ads, robot](const Options& options,
                                std::string& error) -> std::unique_ptr<Driver> {
        auto inner = robot(options, error);
        if (!inner) return nullptr;
        // The ads are looked up through the layer at each call, because they don't exist until
        // worldReady and are gone after shutdown.
        return std::make_unique<AdvertClosingDriver>(
            std::move(inner),
            [ads]() -> const engine::LocalMobileAds* { return ads->mobileAds(); });
    };
}

}  // namespace app
