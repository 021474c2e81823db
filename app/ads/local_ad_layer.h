#pragma once
// Puts our own local ad layer behind the advertising seams for a run of the executable: it
// draws over the scene, hears the pointer first while an advert covers the screen, and traces
// into the run's trace.
#include <functional>

#include "app/runner.h"

namespace app {

// Returns whether an advert covers the screen at the moment.
std::function<bool()> attachLocalAds(AppConfig& config);

}  // namespace app
