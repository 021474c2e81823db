/*
 * Turns the stored access integers into settings the game can play as they stand, and words each
 * switch-play mode. Nothing is written back, so an out-of-range number stays in the store after
 * reading.
 */
#include "game/state/access_settings.h"

#include <algorithm>

#include "platform/device/int_store.h"
#include "platform/i18n/tr.h"

namespace game {

AccessSettings readAccessSettings(engine::IntStore& store) {
    AccessSettings s;
    const int switches = store.getOr(kSwitchKey, 0);
    s.switchPlay = switches >= 2   ? SwitchPlay::TwoSwitches
                   : switches == 1 ? SwitchPlay::OneSwitch
                                   : SwitchPlay::Off;
    // Faster than half a second no one can follow; slower than ten, no one waits for.
    s.secondsPerChoice = std::clamp(store.getOr(kSwitchSpeedKey, 15), 5, 100) / 10.0;
    s.tapDrinkChosen = store.getOr(kTapDrinkKey, 0) != 0;
    // Needs switchPlay settled above. tapDrinkChosen stays as stored, so the corner's row does not
    // flip when switch play forces taps.
    s.tapDrinking = s.switchPlay != SwitchPlay::Off || s.tapDrinkChosen;
    return s;
}

const char* switchPlayWords(SwitchPlay play) {
    switch (play) {
        case SwitchPlay::OneSwitch:
            return engine::trNoop("One switch");
        case SwitchPlay::TwoSwitches:
            return engine::trNoop("Two switches");
        case SwitchPlay::Off:
            break;
    }
    return engine::trNoop("Off");
}

}  // namespace game
