#pragma once
// Puts switch and keyboard play over every scene of a run: it hears the frame's keys and
// pointer events first, and draws its highlight over the scene, under an advert.
#include "app/ads/local_ad_layer.h"
#include "app/runner.h"

namespace app {

// What is for grown-ups, not for the switch: while `grownUpsCovering` says so, keys and taps are
// theirs; a press where `forGrownUps` says so (the corner's button) reaches the scene as it is.
struct GrownUpsView {
    std::function<bool()> grownUpsCovering;
    std::function<bool(engine::Vec2)> forGrownUps;
};

void attachSwitchPlay(AppConfig& config, AdvertCloseButton advertClose, GrownUpsView grownUps = {});

}  // namespace app
