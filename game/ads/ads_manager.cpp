#include "game/ads/ads_manager.h"

#include "game/state/kept_controllers.h"
#include "platform/ads/installed_ads.h"
#include "platform/scene/game_object.h"
#include "platform/scene/missing_object.h"

namespace game {

void AdsManager::reflect(engine::Reflector& r) {
    r.field("isTesting", isTesting);
    r.field("admob_banner", admob_banner);
    r.field("admob_interstitial", admob_interstitial);
    r.field("SDK_KEY", SDK_KEY);
    r.op("Show_AdmobBanner", this, &AdsManager::Show_AdmobBanner);
    r.op("Hide_Admob_Banner", this, &AdsManager::Hide_Admob_Banner);
    r.op("Show_AdmobInterstitial", this, &AdsManager::Show_AdmobInterstitial);
    r.op("RequestAdmobInterstitial", this, &AdsManager::RequestAdmobInterstitial,
         engine::Visibility::Private);
}

// The copy that comes with a later load of the same scene goes at once and never becomes the
// instance; the engine skips the start step of an object that is going.
AdsManager* AdsManager::Instance(const engine::World& world) {
    return keptControllers(world).ads;
}

void AdsManager::Awake() {
    AdsManager*& kept = keptControllers(world()).ads;
    if (kept == nullptr) {
        kept = this;
    } else if (kept != this) {
        remove(gameObject());
    }
}

void AdsManager::OnDestroy() {
    AdsManager*& kept = keptControllers(world()).ads;
    if (kept == this) kept = nullptr;
}

void AdsManager::Start() {
    const engine::AdSdks sdks = engine::installedAdSdks();
    sdks.mobileAds->initialize(admob_interstitial);
    RequestAdmobInterstitial();
    keepAcrossScenes(gameObject());

    // Only the first interstitial is heard; the SDK may call from its own thread, and the
    // handlers hold the manager weakly so a late event after the run finds nothing to call.
    std::weak_ptr<AdsManager> self = std::static_pointer_cast<AdsManager>(shared_from_this());
    auto bind = [self](auto handler) {
        return [self, handler](const void* sender, const auto& args) {
            if (auto manager = self.lock(); manager && !manager->destroyed())
                ((*manager).*handler)(sender, args);
        };
    };
    interstitial->OnAdClosed.subscribe(bind(&AdsManager::Handle_OnAdClosed));
    interstitial->OnAdFailedToLoad.subscribe(bind(&AdsManager::Handle_AdFailed));
    interstitial->OnAdLeavingApplication.subscribe(
        bind(&AdsManager::Handle_InterstitialLeftApplication));
    interstitial->OnAdLoaded.subscribe(bind(&AdsManager::Handle_InterstitialLoaded));
    interstitial->OnAdOpening.subscribe(bind(&AdsManager::Handle_InterstitialOpened));

    engine::SecondAdNetwork& network = *sdks.network;
    network.setSdkKey(SDK_KEY);
    network.initializeSdk();
    // Test adverts of the second network stay on whatever the test switch says.
    network.setTestAdsEnabled("true");
    network.setEventReceiver("MainMenu");
    network.setRewardedVideoUsername("demo_user");
}

void AdsManager::RequestAdmobInterstitial() {
    const std::string unit = isTesting ? kTestInterstitialUnit : admob_interstitial;
    interstitial = engine::installedAdSdks().mobileAds->makeInterstitial(unit);
    interstitial->loadAd(engine::AdRequest{});
}

// A game for small children asks for child-directed treatment and sends no gender.
engine::AdRequest AdsManager::CreateAdRequest() {
    engine::AdRequest request;
    request.testDevices.push_back("SIMULATOR");
    request.keywords.push_back("game");
    request.childDirectedTreatment = true;
    return request;
}

void AdsManager::Show_AdmobBanner() {
    if (bannerView) bannerView->destroy();
    const std::string unit = isTesting ? kTestBannerUnit : admob_banner;
    bannerView = engine::installedAdSdks().mobileAds->makeBanner(unit, engine::AdSize::SmartBanner,
                                                                 engine::AdPosition::Top);
    bannerView->loadAd(CreateAdRequest());
}

// The reference stays, so the next banner request destroys this banner once more first.
void AdsManager::Hide_Admob_Banner() {
    if (bannerView) bannerView->destroy();
}

void AdsManager::Show_AdmobInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        RequestAdmobInterstitial();
    }
    InterstitialListener* scene = liveInterstitialListener(world());
    if (!scene) throw engine::MissingObject("Juicemaking.Instance");
    scene->interstitialDone();
}

void AdsManager::Handle_OnAdClosed(const void*, const engine::AdEventArgs&) {
    log("HandleRewardBasedVideoClosed event received");
}

void AdsManager::Handle_AdFailed(const void*, const engine::AdFailedToLoadEventArgs& arg) {
    log("AD Loading Failed " + arg.Message);
}

void AdsManager::Handle_InterstitialLeftApplication(const void*, const engine::AdEventArgs&) {
    log("HandleInterstitialLeftApplication event received");
}

void AdsManager::Handle_InterstitialLoaded(const void*, const engine::AdEventArgs&) {
    log("HandleInterstitialLoaded event received");
}

void AdsManager::Handle_InterstitialOpened(const void*, const engine::AdEventArgs&) {
    log("HandleInterstitialOpened event received");
}

}  // namespace game
