#pragma once
// How this child reaches the game, as the grown-ups set it (stored integers, beside "privacy") or
// as a run asked for it: switch play and its speed, and drinking by taps instead of one long hold.
#include <string>
#include <vector>

namespace engine {
class IntStore;
}

namespace game {

inline constexpr const char* kSwitchKey = "switch";            // 0 off, 1 one switch, 2 two
inline constexpr const char* kSwitchSpeedKey = "switchspeed";  // tenths of a second a choice
inline constexpr const char* kTapDrinkKey = "tapdrink";        // 1: taps drink, no hold needed

enum class SwitchPlay { Off, OneSwitch, TwoSwitches };

struct AccessSettings {
    SwitchPlay switchPlay = SwitchPlay::Off;
    double secondsPerChoice = 1.5;
    bool tapDrinking = false;  // also always on in switch play
};

// A value out of its range (a hand-edited file, an older build) reads as the nearest sound one.
AccessSettings readAccessSettings(engine::IntStore& store);

}  // namespace game
