#pragma once
// Our stand-in for the second ad network: it serves nothing, so it only remembers how it was
// configured and started, and traces each call in the order it came.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"

namespace engine {

class LocalAdNetwork : public SecondAdNetwork {
  public:
    using TraceFn = std::function<void(nlohmann::ordered_json)>;
    explicit LocalAdNetwork(TraceFn trace) : trace_(std::move(trace)) {}

    void setSdkKey(const std::string& key) override;
    void initializeSdk() override;
    void setTestAdsEnabled(const std::string& enabled) override;
    void setEventReceiver(const std::string& objectName) override;
    void setRewardedVideoUsername(const std::string& name) override;

    const std::string& sdkKey() const { return sdkKey_; }
    bool started() const { return started_; }
    const std::string& testAds() const { return testAds_; }
    const std::string& eventReceiver() const { return receiver_; }
    const std::string& rewardedVideoUsername() const { return username_; }
    // The calls by name, oldest first.
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    void record(const char* call, const std::string& value);

    TraceFn trace_;
    std::string sdkKey_, testAds_, receiver_, username_;
    bool started_ = false;
    std::vector<std::string> calls_;
};

}  // namespace engine
