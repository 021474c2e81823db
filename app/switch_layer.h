#pragma once
// Puts switch and keyboard play over every scene of a run: it hears the frame's keys and
// pointer events first, and draws its highlight over the scene, under an advert (over one when
// the highlight is on its close button).
#include "app/ads/local_ad_layer.h"
#include "app/runner.h"
#include "game/guide/next_move.h"

namespace app {

// What is for grown-ups, not for the switch: while `grownUpsCovering` says so, keys and taps are
// theirs; a press where `forGrownUps` says so (the corner's button) reaches the scene as it is.
struct GrownUpsView {
    std::function<bool()> grownUpsCovering;
    std::function<bool(engine::Vec2)> forGrownUps;
};

// What a keyboard player's highlight stands for now, asked once a frame after the keys.
using KeyboardMove = std::function<std::optional<game::guide::Move>()>;

// Attach after the adverts, whose pictures the highlight on a close button goes over.
KeyboardMove attachSwitchPlay(AppConfig& config, AdvertCloseButton advertClose,
                              GrownUpsView grownUps = {});

}  // namespace app
