#include "app/ads/local_ad_layer.h"

#include <memory>

#include "app/ads/advert_closing_driver.h"
#include "game/flow/store_pages.h"
#include "platform/ads/installed_ads.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/local_ads.h"
#include "platform/device/browser.h"
#include "platform/scene/world.h"

namespace app {

namespace {
struct LocalAds {
    std::unique_ptr<engine::LocalMobileAds> mobileAds;
    std::unique_ptr<engine::LocalAdNetwork> network;
};
}  // namespace

AdvertCloseButton attachLocalAds(AppConfig& config, std::shared_ptr<GrownUpsRun> grownUps) {
    auto ads = std::make_shared<LocalAds>();
    auto previousReady = config.onWorldReady;
    config.onWorldReady = [ads, previousReady, grownUps](engine::World& world,
                                                         const Options& options) {
        auto trace = [&world](nlohmann::ordered_json line) { world.trace(std::move(line)); };
        ads->mobileAds = std::make_unique<engine::LocalMobileAds>(world.reachability(), trace);
        ads->network = std::make_unique<engine::LocalAdNetwork>(trace);
        // Our house adverts tell of the studio's games: their way out is our own store page.
        ads->mobileAds->setBeforeLeaving([grownUps, &world](std::function<void()> leave) {
            if (!grownUps->layer) return;
            grownUps->layer->ask("advert", [&world, leave = std::move(leave)] {
                world.browser().open(game::storePageAddress());
                leave();
            });
        });
        engine::installAdSdks({ads->mobileAds.get(), ads->network.get()});
        if (previousReady) previousReady(world, options);
    };
    config.beforeFrame = [ads](engine::World& world, std::vector<engine::PointerEvent>& events) {
        if (ads->mobileAds) ads->mobileAds->beforeFrame(world.time(), events);
    };
    config.overlay = [ads](engine::DrawList& list) {
        if (ads->mobileAds) ads->mobileAds->draw(list);
    };
    config.overlayPictures = [ads] {
        return ads->mobileAds ? ads->mobileAds->pictures() : std::vector<engine::PictureUse>{};
    };
    // The robot player closes adverts as a person would; the monkey taps where it likes.
    if (auto robot = config.makeAutoplay) {
        config.makeAutoplay = [ads, robot](const Options& options,
                                           std::string& error) -> std::unique_ptr<Driver> {
            auto inner = robot(options, error);
            if (!inner) return nullptr;
            return std::make_unique<AdvertClosingDriver>(
                std::move(inner),
                [ads]() -> const engine::LocalMobileAds* { return ads->mobileAds.get(); });
        };
    }
    auto previousShutdown = config.onShutdown;
    // The world still stands here; its ad manager keeps its adverts, which then find no SDK.
    config.onShutdown = [ads, previousShutdown] {
        if (previousShutdown) previousShutdown();
        engine::installAdSdks({});
        ads->mobileAds.reset();
        ads->network.reset();
    };
    return [ads]() -> std::optional<engine::ScreenBox> {
        if (!ads->mobileAds || !ads->mobileAds->interstitialShowing()) return std::nullopt;
        return ads->mobileAds->closeButtonBox();
    };
}

}  // namespace app
