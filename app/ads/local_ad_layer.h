#pragma once
// Puts our own local ad layer behind the advertising seams for a run of the executable: it
// draws over the scene, hears the pointer before the game while an advert covers the screen,
// and traces into the run's trace.
#include <functional>
#include <memory>
#include <optional>

#include "app/grown_ups_attach.h"
#include "app/runner.h"
#include "platform/input/pointer_router.h"

namespace app {

// What the adverts show at the moment: where the close button of an interstitial on screen is,
// or nothing while none covers the screen.
using AdvertCloseButton = std::function<std::optional<engine::ScreenBox>()>;

// A tap on an advert that would take the player out of the game asks `grownUps` first.
AdvertCloseButton attachLocalAds(AppConfig& config, std::shared_ptr<GrownUpsRun> grownUps);

}  // namespace app
