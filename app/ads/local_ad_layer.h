#pragma once
// Puts our own local ad layer behind the advertising seams for a run of the executable: it
// draws over the scene, hears the pointer first while an advert covers the screen, and traces
// into the run's trace.
#include <functional>

#include "app/runner.h"

namespace app {

struct AdvertView {
    std::function<bool()> showing;  // an advert covers the screen at the moment
    std::function<engine::Vec2()> closeButton;
};
AdvertView attachLocalAds(AppConfig& config);

}  // namespace app
