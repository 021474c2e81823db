#pragma once
// What a grown-up chose in the grown-ups' corner: music, sound effects and the helping hand.
// Each is an integer in the device's store beside "privacy" (1 on, 0 off), on until a grown-up
// turns it off, so a first run is the full game and a later run is the one they chose. Whoever
// applies a setting asks here each time, or hears of changes, so a switch takes effect at once.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class IntStore;
}

namespace game::trust {

inline constexpr const char* kMusic = "music";
inline constexpr const char* kSounds = "sounds";
inline constexpr const char* kHand = "hand";

class PlaySettings {
  public:
    explicit PlaySettings(engine::IntStore& store) : store_(store) {}

    bool on(const std::string& key) const;
    void set(const std::string& key, bool on);

    // Heard after every change, with the key that changed.
    void onChange(std::function<void(const std::string& key)> listener) {
        listeners_.push_back(std::move(listener));
    }

  private:
    engine::IntStore& store_;
    std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace game::trust
