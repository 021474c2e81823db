#pragma once
// Puts our own local ad layer behind the advertising seams for a run of the executable: it
// draws over the scene, hears the pointer first while an advert covers the screen, and traces
// into the run's trace.
#include "app/runner.h"

namespace app {

void attachLocalAds(AppConfig& config);

}  // namespace app
