#pragma once
// Puts switch and keyboard play over every scene of a run: it hears the frame's keys and
// pointer events first, and draws its highlight over the scene, under an advert.
#include "app/ads/local_ad_layer.h"
#include "app/runner.h"

namespace app {

void attachSwitchPlay(AppConfig& config, AdvertView advert);

}  // namespace app
