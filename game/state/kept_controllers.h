#pragma once
// The one controller of each kind that a run of the game keeps: the first ad manager and music
// keeper live across every scene (a copy that comes with a later scene goes at once), and the
// ad manager calls back into the scene that asked for its interstitial (the juice scene). One
// record per run, lent to its world, so that two worlds in one process never share them.
#include <memory>

#include "platform/scene/world.h"

namespace game {

class AdsManager;
class BgSoundController;

// The scene the ad manager tells once its interstitial has been shown, or could not be.
class InterstitialListener {
  public:
    virtual ~InterstitialListener() = default;
    virtual bool listening() const = 0;  // false once its scene has gone
    virtual void interstitialDone() = 0;
};

struct KeptControllers {
    AdsManager* ads = nullptr;
    BgSoundController* music = nullptr;
    std::weak_ptr<InterstitialListener> interstitialListener;
};

inline KeptControllers& keptControllers(const engine::World& world) {
    return world.borrowed<KeptControllers>();
}

// The listener of a scene still playing, or null.
inline InterstitialListener* liveInterstitialListener(const engine::World& world) {
    auto current = keptControllers(world).interstitialListener.lock();
    return current && current->listening() ? current.get() : nullptr;
}

}  // namespace game
