#pragma once
// What only a grown-up may reach from a children's game: pages outside it (the store, the
// privacy policy, an advert's destination) and the grown-ups' own settings. Each waits behind a
// check that a grown-up passes in a few seconds and a small child cannot; the game asks for it
// and never opens a way out by itself.
#include <functional>
#include <string>

namespace engine {

class GrownUps {
  public:
    virtual ~GrownUps() = default;
    // Puts the check on screen; `passed` runs once a grown-up passes it, and not at all when it
    // is failed or left. `forWhat` names the way out in the trace ("rate us", "privacy policy",
    // "advert", "corner").
    virtual void ask(const std::string& forWhat, std::function<void()> passed) = 0;
    // The grown-ups' corner (music, sounds, the helping hand, the policy), behind the same check.
    virtual void openCorner() = 0;
};

}  // namespace engine
