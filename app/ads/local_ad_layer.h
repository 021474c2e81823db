#pragma once
// Puts our own local ad layer behind the advertising seams for a run of the executable: it
// draws over the scene, hears the pointer first while an advert covers the screen, and traces
// into the run's trace.
#include <functional>
#include <optional>

#include "app/runner.h"

namespace app {

// Where the close button of an interstitial on screen is, or nothing while none covers it.
using AdvertCloseButton = std::function<std::optional<engine::Vec2>()>;
AdvertCloseButton attachLocalAds(AppConfig& config);

}  // namespace app
