#pragma once
// Where the game finds the advertising SDKs. On a device the SDKs are process-wide, and so are
// their seams here: the application installs its ad layer once; a test installs its own for as
// long as it needs it. With nothing installed the game still runs: the stand-in shows nothing,
// loads nothing and raises no events.
#include "platform/ads/ad_network.h"
#include "platform/ads/mobile_ads.h"

namespace engine {

struct AdSdks {
    MobileAds* mobileAds = nullptr;
    SecondAdNetwork* network = nullptr;
};

// Main thread only. Members left null fall back to the stand-in.
void installAdSdks(AdSdks sdks);
// Never null: the installed SDKs, or the stand-in.
AdSdks installedAdSdks();

// Installs SDKs for a scope and puts back what was there before.
class ScopedAdSdks {
  public:
    explicit ScopedAdSdks(AdSdks sdks);
    ~ScopedAdSdks();
    ScopedAdSdks(const ScopedAdSdks&) = delete;
    ScopedAdSdks& operator=(const ScopedAdSdks&) = delete;

  private:
    AdSdks previous_;
};

}  // namespace engine
