#pragma once
// What a backend reports of the pointer, frame by frame.

namespace engine {

// Pointer positions are in canvas pixels (reference canvas, origin top-left, y down);
// the backend undoes its own letterboxing and window scale before reporting them.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    float x = 0, y = 0;
};

}  // namespace engine
