/*
 * Gives each gesture the lower-case word that traces carry, with "tap" for a value outside the
 * enum.
 */
#include "game/guide/move.h"

namespace game::guide {

const char* gestureName(Gesture g) {
    switch (g) {
        case Gesture::Tap:
            return "tap";
        case Gesture::Drag:
            return "drag";
        case Gesture::Hold:
            return "hold";
    }
    return "tap";
}

}  // namespace game::guide
