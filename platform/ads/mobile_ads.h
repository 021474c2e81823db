#pragma once
// The seam of the advertising SDK the game uses: banners and interstitials. Its shape follows
// the mobile SDKs of this kind: objects made for an ad unit, loaded with a request, and events
// that the SDK raises on a thread of its own. Nothing here knows what serves the adverts.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Values of the SDK's gender enumeration, which requests may carry.
enum class AdGender { Unknown = 0, Male = 1, Female = 2 };

// What a load asks for. Fields that are not set are not sent.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::optional<AdGender> gender;
    std::optional<bool> childDirectedTreatment;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
    std::string Message;
};

// An event that handlers subscribe to. The SDK may raise it on any thread; subscribing from the
// main thread meanwhile is safe.
template <class Args>
class AdEvent {
  public:
    using Handler = std::function<void(const void* sender, const Args& args)>;
    void subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    bool hasHandlers() const {
        std::lock_guard lock(mutex_);
        return !handlers_.empty();
    }
    void raise(const void* sender, const Args& args) const {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const Handler& h : snapshot) h(sender, args);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    // Takes the banner off the screen for good; destroying it again does nothing.
    virtual void destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows it over the game when it is loaded; otherwise does nothing.
    virtual void show() = 0;

    AdEvent<AdEventArgs> OnAdClosed;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdLeavingApplication;
    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdEventArgs> OnAdOpening;
};

class MobileAds {
  public:
    virtual ~MobileAds() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> makeBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace engine
