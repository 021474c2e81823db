#pragma once
// A move as a finger plays it, frame by frame: the pointer events of each frame, from the
// press on the item to the release (on its target, for a drag). The robot plays moves briskly;
// switch and keyboard play slowly enough for the child to watch the move happen.
#include <deque>
#include <vector>

#include "game/guide/next_move.h"
#include "platform/backend/backend.h"

namespace game::guide {

struct Pace {
    int dragSteps = 16;     // frames from the item to the target
    bool eased = false;     // start and stop gently instead of at one speed
    int pressedFrames = 0;  // still frames after the press, before moving or letting go
    int restFrames = 1;     // still frames on the target before the release
};

inline constexpr Pace kBriskPace{};
inline constexpr Pace kWatchablePace{45, true, 8, 6};

using PointerFrames = std::deque<std::vector<engine::PointerEvent>>;

// A hold presses only: when to let go is the caller's to decide.
PointerFrames pointerFrames(const Move& move, engine::Vec2 from, engine::Vec2 to, const Pace& pace);

}  // namespace game::guide
