#pragma once
// Our own advertising layer behind the SDK seam. No network and nothing leaves the device: the
// adverts are house pictures of ours, drawn over the game.
// Supports: smart banners at the top of the screen (a full-width strip with the house banner);
// interstitials that load after a short delay when the device is online and fail with a message
// when it is not, and show full screen above the game with a close button that works at once;
// every advert marked as one (a frame and the network's "Ad" label) and drawn in a look of its
// own (flat, another palette, no fruit or characters of the game, no play button, a close
// button as networks draw it); a tap on the interstitial that leaves only through the leaving hook;
// loaded / failed / opening / closed / left-application events raised on an SDK thread of its
// own; a trace line for every call and event.
// Lacks: banner clicks (a tap on the strip reaches the game below, so no game button is ever
// covered), rewarded video, and anything that would need a network.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/mobile_ads.h"
#include "platform/backend/backend.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/device/reachability.h"
#include "platform/input/pointer_router.h"

namespace engine {

class LocalMobileAds : public MobileAds {
  public:
    struct Settings {
        double bannerLoadSeconds = 0.5;
        double interstitialLoadSeconds = 1.5;
        float canvasWidth = 1334, canvasHeight = 750;
    };
    // Called on the main thread only, with one {"ev":"ad",...} line.
    using TraceFn = std::function<void(nlohmann::ordered_json)>;

    LocalMobileAds(Reachability& reachability, TraceFn trace);
    LocalMobileAds(Reachability& reachability, TraceFn trace, Settings settings);
    ~LocalMobileAds() override;

    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> makeBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& adUnitId) override;

    // Main thread, once a frame before the world steps, with the game time and the frame's
    // pointer events: a shown interstitial takes the events meant for it out of `events`,
    // loads that are due complete, and the events of the frame are raised on the SDK thread.
    void beforeFrame(double now, std::vector<PointerEvent>& events);
    // Appends the banners and a shown interstitial after the scene's commands.
    void draw(DrawList& list) const;
    // Every picture draw() can show, at the size it shows it: an advert may open at any
    // moment, and its pictures should be ready by then.
    std::vector<PictureUse> pictures() const;

    // What is on screen, in canvas pixels (for tests and the robot player).
    bool interstitialShowing() const;
    Vec2 closeButtonCentre() const;
    // The close button as drawn, for a keyboard's highlight to go round.
    ScreenBox closeButtonBox() const;
    std::size_t bannersShowing() const;
    // A tap on the advert itself would take the player out of the game to the advertiser. The
    // hook hears of it with what leaving does, and runs that only if it lets the advert go (a
    // grown-ups' gate); with no hook an advert never leaves the game.
    using LeaveFn = std::function<void(std::function<void()> leave)>;
    void setBeforeLeaving(LeaveFn hook);

    // The thread the events are raised on.
    std::thread::id sdkThread() const;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine
