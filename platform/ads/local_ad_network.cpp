/*
 * Stores each configuration value in its own field and then passes the call to record, which keeps
 * the call order and writes the trace.
 */
#include "platform/ads/local_ad_network.h"

namespace engine {

void LocalAdNetwork::record(const char* call, const std::string& value) {
    // The name is kept before the trace is checked, so calls() is complete even without a trace
    // function. An empty value is left out of the line.
    calls_.emplace_back(call);
    if (!trace_) return;
    nlohmann::ordered_json line{{"ev", "ad"}, {"what", "sdk2_start"}, {"call", call}};
    if (!value.empty()) line["value"] = value;
    trace_(std::move(line));
}

void LocalAdNetwork::setSdkKey(const std::string& key) {
    sdkKey_ = key;
    record("set_sdk_key", key);
}

void LocalAdNetwork::initializeSdk() {
    started_ = true;
    record("initialize", "");
}

void LocalAdNetwork::setTestAdsEnabled(const std::string& enabled) {
    testAds_ = enabled;
    record("set_test_ads", enabled);
}

void LocalAdNetwork::setEventReceiver(const std::string& objectName) {
    receiver_ = objectName;
    record("set_event_receiver", objectName);
}

void LocalAdNetwork::setRewardedVideoUsername(const std::string& name) {
    username_ = name;
    record("set_rewarded_video_username", name);
}

}  // namespace engine
