#pragma once
// The seam of the second ad network: the game configures and starts it, and never asks it for
// an advert. The calls are the ones such SDKs take, in the words they use.
#include <string>

namespace engine {

class SecondAdNetwork {
  public:
    virtual ~SecondAdNetwork() = default;
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initializeSdk() = 0;
    // Takes the text "true" or "false", as the network's own interface does.
    virtual void setTestAdsEnabled(const std::string& enabled) = 0;
    // The scene object that would receive the network's event messages.
    virtual void setEventReceiver(const std::string& objectName) = 0;
    virtual void setRewardedVideoUsername(const std::string& name) = 0;
};

}  // namespace engine
