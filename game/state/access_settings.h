#pragma once
// How this child reaches the game, as the grown-ups set it (stored integers, beside "privacy") or
// as a run asked for it: switch play and its speed, and drinking by taps instead of one long hold.
// The game and the grown-ups' corner both read them here, so what the corner shows is what the
// game plays, whatever a hand-edited file holds.
#include <string>
#include <vector>

namespace engine {
class IntStore;
}

namespace game {

inline constexpr const char* kSwitchKey = "switch";            // 0 off, 1 one switch, 2 two
inline constexpr const char* kSwitchSpeedKey = "switchspeed";  // tenths of a second a choice
inline constexpr const char* kTapDrinkKey = "tapdrink";        // 1: taps drink, no hold needed

// In the order the corner steps through them; each is stored as its number.
enum class SwitchPlay { Off, OneSwitch, TwoSwitches };

struct AccessSettings {
    SwitchPlay switchPlay = SwitchPlay::Off;
    double secondsPerChoice = 1.5;
    bool tapDrinkChosen = false;  // what the grown-ups chose
    bool tapDrinking = false;     // what the game does: also always in switch play
};

// A value out of its range (a hand-edited file, an older build) reads as the nearest sound one:
// a switch count below none is none and above two is two, a speed outside 0.5 to 10 s the
// nearer end, and any tap-to-drink value but 0 is on.
AccessSettings readAccessSettings(engine::IntStore& store);

// What the corner shows for each.
const char* switchPlayWords(SwitchPlay play);

}  // namespace game
