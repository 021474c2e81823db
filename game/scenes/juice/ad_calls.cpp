/*
 * Forwards the scene's two ad requests to the ad manager if its header is found at compile time.
 * Without that header both functions still exist but throw MissingObject on every call, so callers
 * need no conditional code of their own.
 */
#include "game/scenes/juice/ad_calls.h"

#include "platform/scene/missing_object.h"

#if __has_include("game/ads/ads_manager.h")
#include "game/ads/ads_manager.h"
#define JM_JUICE_HAS_ADS 1
#endif

namespace game::juice {

#ifdef JM_JUICE_HAS_ADS
void hideBanner() {
    auto* ads = AdsManager::Instance;
    if (!ads) throw engine::MissingObject("AdsManager");
    ads->Hide_Admob_Banner();
}

void showInterstitial() {
    auto* ads = AdsManager::Instance;
    if (!ads) throw engine::MissingObject("AdsManager");
    ads->Show_AdmobInterstitial();
}
#else
// A build without the advertising part has no ad manager to ask.
void hideBanner() {
    throw engine::MissingObject("AdsManager");
}
void showInterstitial() {
    throw engine::MissingObject("AdsManager");
}
#endif

}  // namespace game::juice
