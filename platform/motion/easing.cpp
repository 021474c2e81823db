#include "platform/motion/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// Each curve is written for the unit range: 0 at t = 0, 1 at t = 1. Working in double keeps
// the float result within one rounding step of the exact curve.
double powerIn(double t, int n) {
    return std::pow(t, n);
}
double powerOut(double t, int n) {
    return 1.0 - std::pow(1.0 - t, n);
}
double powerInOut(double t, int n) {
    return t < 0.5 ? std::pow(2.0 * t, n) / 2.0 : 1.0 - std::pow(2.0 - 2.0 * t, n) / 2.0;
}

double bounceOut(double t) {
    // Four parabolic hops of shrinking height; 7.5625 = 2.75^2 makes the first one reach 1.
    constexpr double k = 7.5625, d = 2.75;
    if (t < 1.0 / d) return k * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// The overshoot of the back curves: 1.70158 pulls back by ten percent of the range.
constexpr double kBack = 1.70158;
// The in-out back curve overshoots by the same ten percent on each half.
constexpr double kBackInOut = kBack * 1.525;

// Elastic curves ring with a period of 0.3 of the duration (0.45 for in-out, which is squeezed
// into two halves), starting a quarter period in so that they leave the endpoint smoothly.
double elasticIn(double t) {
    constexpr double p = 0.3, s = p / 4.0;
    t -= 1.0;
    return -std::pow(2.0, 10.0 * t) * std::sin((t - s) * 2.0 * kPi / p);
}
double elasticOut(double t) {
    constexpr double p = 0.3, s = p / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0;
}
double elasticInOut(double t) {
    constexpr double p = 0.45, s = p / 4.0;
    t = 2.0 * t - 1.0;
    if (t < 0.0) return -0.5 * std::pow(2.0, 10.0 * t) * std::sin((t - s) * 2.0 * kPi / p);
    return 0.5 * std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0;
}

// A damped spring: a sine whose frequency rises as it goes, fading with (1 - t)^2.2, lifted
// so that it overshoots the end by a few percent and settles there.
double springCurve(double t) {
    const double ring = std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1.0 - t, 2.2);
    return (ring + t) * (1.0 + 1.2 * (1.0 - t));
}

// Punch is a knock, not a journey: the value jumps toward `end`, rings back and forth with a
// period of 0.3 and an exponential fade, and comes to rest at `start` again. So `end - start`
// is the direction and size of the knock; the first swing, at t = 0.06, reaches about 63% of
// it. We keep the standard curve (rather than scaling the first swing up to 100%) so that a
// punch tuned against the usual tools looks the same here.
double punchCurve(double t) {
    constexpr double p = 0.3;
    return std::pow(2.0, -10.0 * t) * std::sin(t * 2.0 * kPi / p);
}

double unitCurve(Ease curve, double t) {
    switch (curve) {
        case Ease::easeInQuad:
            return powerIn(t, 2);
        case Ease::easeOutQuad:
            return powerOut(t, 2);
        case Ease::easeInOutQuad:
            return powerInOut(t, 2);
        case Ease::easeInCubic:
            return powerIn(t, 3);
        case Ease::easeOutCubic:
            return powerOut(t, 3);
        case Ease::easeInOutCubic:
            return powerInOut(t, 3);
        case Ease::easeInQuart:
            return powerIn(t, 4);
        case Ease::easeOutQuart:
            return powerOut(t, 4);
        case Ease::easeInOutQuart:
            return powerInOut(t, 4);
        case Ease::easeInQuint:
            return powerIn(t, 5);
        case Ease::easeOutQuint:
            return powerOut(t, 5);
        case Ease::easeInOutQuint:
            return powerInOut(t, 5);
        case Ease::easeInSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::easeOutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::easeInOutSine:
            return 0.5 * (1.0 - std::cos(kPi * t));
        case Ease::easeInExpo:
            return std::pow(2.0, 10.0 * (t - 1.0));
        case Ease::easeOutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::easeInOutExpo:
            return t < 0.5 ? 0.5 * std::pow(2.0, 20.0 * t - 10.0)
                           : 1.0 - 0.5 * std::pow(2.0, 10.0 - 20.0 * t);
        case Ease::easeInCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::easeOutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::easeInOutCirc: {
            const double u = t < 0.5 ? 2.0 * t : 2.0 - 2.0 * t;
            const double half = 0.5 * (1.0 - std::sqrt(1.0 - u * u));
            return t < 0.5 ? half : 1.0 - half;
        }
        case Ease::linear:
            return t;
        case Ease::spring:
            return springCurve(t);
        case Ease::easeInBounce:
            return 1.0 - bounceOut(1.0 - t);
        case Ease::easeOutBounce:
            return bounceOut(t);
        case Ease::easeInOutBounce:
            return t < 0.5 ? 0.5 * (1.0 - bounceOut(1.0 - 2.0 * t))
                           : 0.5 * (1.0 + bounceOut(2.0 * t - 1.0));
        case Ease::easeInBack:
            return t * t * ((kBack + 1.0) * t - kBack);
        case Ease::easeOutBack: {
            const double u = t - 1.0;
            return u * u * ((kBack + 1.0) * u + kBack) + 1.0;
        }
        case Ease::easeInOutBack: {
            double u = 2.0 * t;
            if (u < 1.0) return 0.5 * u * u * ((kBackInOut + 1.0) * u - kBackInOut);
            u -= 2.0;
            return 0.5 * (u * u * ((kBackInOut + 1.0) * u + kBackInOut) + 2.0);
        }
        case Ease::easeInElastic:
            return elasticIn(t);
        case Ease::easeOutElastic:
            return elasticOut(t);
        case Ease::easeInOutElastic:
            return elasticInOut(t);
        case Ease::punch:
            return punchCurve(t);
    }
    return t;  // not reached for a valid enumerator; a forged value moves linearly
}

constexpr std::array<const char*, kEaseCount> kNames = {
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch",
};

}  // namespace

float ease(Ease curve, float start, float end, float t) {
    // The endpoints are returned as given, not computed: a slide must land exactly on its
    // target even where a curve's formula misses it by a rounding step (or, for expo and
    // elastic, by design, since their exponential tails never quite reach zero).
    if (!(t > 0.0f)) return start;  // also catches NaN
    if (t >= 1.0f) return curve == Ease::punch ? start : end;
    const double k = unitCurve(curve, static_cast<double>(t));
    return static_cast<float>(static_cast<double>(start) +
                              (static_cast<double>(end) - static_cast<double>(start)) * k);
}

std::optional<Ease> easeFromStored(int value) {
    if (value < 0 || value >= kEaseCount) return std::nullopt;
    return static_cast<Ease>(value);
}

const char* easeName(Ease curve) {
    const int i = static_cast<int>(curve);
    return i >= 0 && i < kEaseCount ? kNames[static_cast<std::size_t>(i)] : "unknown";
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kNames[static_cast<std::size_t>(i)]) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine
