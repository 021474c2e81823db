#pragma once
// The one controller of each kind that a run of the game keeps: the first ad manager and music
// keeper live across every scene (a copy that comes with a later scene goes at once), and the
// ad manager calls back into the juice scene that is running. One record per run, lent to its
// world, so that two worlds in one process never share them.
#include <memory>

#include "platform/scene/world.h"

namespace game {

class AdsManager;
class BgSoundController;
class Juicemaking;

struct KeptControllers {
    AdsManager* ads = nullptr;
    BgSoundController* music = nullptr;
    std::weak_ptr<Juicemaking> juice;
};

inline KeptControllers& keptControllers(const engine::World& world) {
    return world.borrowed<KeptControllers>();
}

}  // namespace game
