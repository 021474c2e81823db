#include "platform/ads/installed_ads.h"

namespace engine {

namespace {

// The stand-in for a build or a test without an ad layer: every request is accepted and
// nothing ever arrives, as on a device whose SDK never gets an answer.
class SilentBanner : public BannerView {
  public:
    void loadAd(const AdRequest&) override {}
    void destroy() override {}
};

class SilentInterstitial : public InterstitialAd {
  public:
    void loadAd(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

class SilentMobileAds : public MobileAds {
  public:
    void initialize(const std::string&) override {}
    std::shared_ptr<BannerView> makeBanner(const std::string&, AdSize, AdPosition) override {
        return std::make_shared<SilentBanner>();
    }
    std::shared_ptr<InterstitialAd> makeInterstitial(const std::string&) override {
        return std::make_shared<SilentInterstitial>();
    }
};

class SilentNetwork : public SecondAdNetwork {
  public:
    void setSdkKey(const std::string&) override {}
    void initializeSdk() override {}
    void setTestAdsEnabled(const std::string&) override {}
    void setEventReceiver(const std::string&) override {}
    void setRewardedVideoUsername(const std::string&) override {}
};

AdSdks& installed() {
    static AdSdks sdks;
    return sdks;
}

}  // namespace

void installAdSdks(AdSdks sdks) {
    installed() = sdks;
}

AdSdks installedAdSdks() {
    static SilentMobileAds silentAds;
    static SilentNetwork silentNetwork;
    AdSdks out = installed();
    if (!out.mobileAds) out.mobileAds = &silentAds;
    if (!out.network) out.network = &silentNetwork;
    return out;
}

ScopedAdSdks::ScopedAdSdks(AdSdks sdks) : previous_(installed()) {
    installAdSdks(sdks);
}
ScopedAdSdks::~ScopedAdSdks() {
    installAdSdks(previous_);
}

}  // namespace engine
