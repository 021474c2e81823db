/*
 * Lays a move out as a queue with one entry per frame, where an empty entry is a frame in which
 * the finger stays still.
 */
#include "game/guide/move_frames.h"

namespace game::guide {

using engine::PointerEvent;

PointerFrames pointerFrames(const Move& move, engine::Vec2 from, engine::Vec2 to,
                            const Pace& pace) {
    PointerFrames frames;
    frames.push_back({{PointerEvent::Type::Down, from.x, from.y}});
    if (move.gesture == Gesture::Hold) return frames;
    for (int i = 0; i < pace.pressedFrames; ++i) frames.push_back({});
    if (move.gesture == Gesture::Tap) {
        frames.push_back({{PointerEvent::Type::Up, from.x, from.y}});
        return frames;
    }
    // Counts from 1 so that k ends at exactly 1, eased or not, and the last Move lands on `to`. A
    // drag at kWatchablePace takes 1 + 8 + 45 + 6 + 1 = 61 frames.
    for (int i = 1; i <= pace.dragSteps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(pace.dragSteps);
        if (pace.eased) k = k * k * (3 - 2 * k);
        frames.push_back({{PointerEvent::Type::Move, from.x + (to.x - from.x) * k,
                           from.y + (to.y - from.y) * k}});
    }
    for (int i = 0; i < pace.restFrames; ++i) frames.push_back({});
    frames.push_back({{PointerEvent::Type::Up, to.x, to.y}});
    return frames;
}

}  // namespace game::guide
