#pragma once
// Easing curves for slides and hint motions. The numeric values are the ones scene files store,
// so they never change; new curves only ever go at the end.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int {
    easeInQuad = 0,
    easeOutQuad = 1,
    easeInOutQuad = 2,
    easeInCubic = 3,
    easeOutCubic = 4,
    easeInOutCubic = 5,
    easeInQuart = 6,
    easeOutQuart = 7,
    easeInOutQuart = 8,
    easeInQuint = 9,
    easeOutQuint = 10,
    easeInOutQuint = 11,
    easeInSine = 12,
    easeOutSine = 13,
    easeInOutSine = 14,
    easeInExpo = 15,
    easeOutExpo = 16,
    easeInOutExpo = 17,
    easeInCirc = 18,
    easeOutCirc = 19,
    easeInOutCirc = 20,
    linear = 21,
    spring = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    punch = 32,
};

inline constexpr int kEaseCount = 33;

// Every slide of the game arrives with easeOutQuad: it starts briskly and slows gently into
// place, so a button or title glides in without a bounce or snap that could startle a small
// child or make the target hard to follow with the eye.
inline constexpr Ease kSlideEase = Ease::easeOutQuad;

// The value of `curve` at progress t between start (t = 0) and end (t = 1). t outside [0, 1] is
// clamped. Every curve returns exactly start at t = 0 and exactly end at t = 1, except punch,
// which returns to start at both ends (see the implementation for why).
float ease(Ease curve, float start, float end, float t);

// The curve stored as `value` in scene data; nullopt for a value that names no curve.
std::optional<Ease> easeFromStored(int value);
// The enumerator's own name, e.g. "easeOutQuad"; easeFromName matches it exactly.
const char* easeName(Ease curve);
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
