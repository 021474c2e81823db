#pragma once
// The game's only contact with advertising: one ad manager for the whole run, in front of the
// two advertising SDKs. It starts them, keeps one interstitial requested in the background,
// and gives the scenes a banner to show and hide and the interstitial to show.
#include <memory>
#include <string>

#include "platform/ads/mobile_ads.h"
#include "platform/scene/component.h"

namespace game {

class AdsManager : public engine::Component {
    JM_COMPONENT(AdsManager)
  public:
    // The single live ad manager of this world's run; every caller goes through it.
    static AdsManager* Instance(const engine::World& world);

    // Scene content.
    bool isTesting = false;
    std::string admob_banner;
    std::string admob_interstitial;  // also the first SDK's application identifier
    std::string SDK_KEY;

    std::shared_ptr<engine::BannerView> bannerView;        // the banner made last; never cleared
    std::shared_ptr<engine::InterstitialAd> interstitial;  // the interstitial requested last

    void reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show_AdmobBanner();
    void Hide_Admob_Banner();
    void Show_AdmobInterstitial();

    // The first SDK's interstitial events. They may come on the SDK's own thread, so each
    // only writes its line to the log.
    void Handle_OnAdClosed(const void* sender, const engine::AdEventArgs& args);
    void Handle_AdFailed(const void* sender, const engine::AdFailedToLoadEventArgs& arg);
    void Handle_InterstitialLeftApplication(const void* sender, const engine::AdEventArgs& args);
    void Handle_InterstitialLoaded(const void* sender, const engine::AdEventArgs& args);
    void Handle_InterstitialOpened(const void* sender, const engine::AdEventArgs& args);

    // The published test units of the first SDK.
    static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";

  private:
    void RequestAdmobInterstitial();
    engine::AdRequest CreateAdRequest();
};

}  // namespace game
