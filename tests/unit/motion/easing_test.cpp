/*
 * Checks the engine's easing curves against a second set of formulas, and the conversions between
 * curves, stored numbers and scene-file names. A table pairs each curve with its name and a unit
 * function from 0 to 1; the tests stretch that function over a start and end and compare it with
 * ease(). The table's order matters, because a row's index must equal the curve's stored number.
 * Other tests cover exact endpoints, progress outside the range, the peaks of two curves, and
 * rejected input.
 */
#include "platform/motion/easing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// The unit curves, written out again here in their closed forms (and, where one exists, in a
// different but equivalent shape from the engine's), so a slip in either shows as a mismatch.
double bounceOutRef(double x) {
    // Since n is d squared, the first parabola reaches exactly 1 at x = 1/d, and the later hops
    // dip to 0.75, 0.9375 and 0.984375. For x = 0.5 the second branch applies: 7.5625 * (0.5 -
    // 0.5455)^2 + 0.75 = 0.765625.
    const double n = 7.5625, d = 2.75;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) return n * (x - 1.5 / d) * (x - 1.5 / d) + 0.75;
    if (x < 2.5 / d) return n * (x - 2.25 / d) * (x - 2.25 / d) + 0.9375;
    return n * (x - 2.625 / d) * (x - 2.625 / d) + 0.984375;
}

struct Reference {
    Ease curve;
    const char* name;  // as scene files spell it
    std::function<double(double)> unit;
};

// Rows stand in stored order, so a new curve needs its row at the matching index. The [=] lambdas
// copy the constants they use, which keeps them valid after this function returns.
std::vector<Reference> references() {
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    return {
        {Ease::easeInQuad, "easeInQuad", [](double x) { return x * x; }},
        {Ease::easeOutQuad, "easeOutQuad", [](double x) { return x * (2 - x); }},
        {Ease::easeInOutQuad, "easeInOutQuad",
         [](double x) { return x < 0.5 ? 2 * x * x : -1 + (4 - 2 * x) * x; }},
        {Ease::easeInCubic, "easeInCubic", [](double x) { return x * x * x; }},
        {Ease::easeOutCubic, "easeOutCubic",
         [](double x) { return (x - 1) * (x - 1) * (x - 1) + 1; }},
        {Ease::easeInOutCubic, "easeInOutCubic",
         [](double x) {
             // Both halves meet at 0.5: there the second gives -0.5 * -1 * -1 + 1 = 0.5.
             return x < 0.5 ? 4 * x * x * x : (x - 1) * (2 * x - 2) * (2 * x - 2) + 1;
         }},
        {Ease::easeInQuart, "easeInQuart", [](double x) { return x * x * x * x; }},
        {Ease::easeOutQuart, "easeOutQuart",
         [](double x) { return 1 - (x - 1) * (x - 1) * (x - 1) * (x - 1); }},
        {Ease::easeInOutQuart, "easeInOutQuart",
         [](double x) { return x < 0.5 ? 8 * x * x * x * x : 1 - 8 * std::pow(x - 1, 4); }},
        {Ease::easeInQuint, "easeInQuint", [](double x) { return x * x * x * x * x; }},
        {Ease::easeOutQuint, "easeOutQuint", [](double x) { return 1 + std::pow(x - 1, 5); }},
        {Ease::easeInOutQuint, "easeInOutQuint",
         [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 + 16 * std::pow(x - 1, 5); }},
        {Ease::easeInSine, "easeInSine", [](double x) { return 1 - std::cos(x * kPi / 2); }},
        {Ease::easeOutSine, "easeOutSine", [](double x) { return std::sin(x * kPi / 2); }},
        {Ease::easeInOutSine, "easeInOutSine",
         [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
        {Ease::easeInExpo, "easeInExpo",
         [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
        {Ease::easeOutExpo, "easeOutExpo",
         [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
        {Ease::easeInOutExpo, "easeInOutExpo",
         [](double x) {
             // The powers never reach zero, so without this line x = 0 would give 2^-10 / 2, about
             // 0.0005, instead of 0.
             if (x == 0 || x == 1) return x;
             return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
         }},
        {Ease::easeInCirc, "easeInCirc", [](double x) { return 1 - std::sqrt(1 - x * x); }},
        {Ease::easeOutCirc, "easeOutCirc",
         [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
        {Ease::easeInOutCirc, "easeInOutCirc",
         [](double x) {
             return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                            : (std::sqrt(1 - (2 - 2 * x) * (2 - 2 * x)) + 1) / 2;
         }},
        {Ease::linear, "linear", [](double x) { return x; }},
        {Ease::spring, "spring",
         [](double x) {
             // The factor (1 - x)^2.2 damps the wobble to zero at x = 1, where the result is (0 +
             // 1) * (2.2 - 1.2) = 1.
             const double wobble =
                 std::sin(x * kPi * (0.2 + 2.5 * x * x * x)) * std::pow(1 - x, 2.2);
             return (wobble + x) * (2.2 - 1.2 * x);
         }},
        {Ease::easeInBounce, "easeInBounce", [](double x) { return 1 - bounceOutRef(1 - x); }},
        {Ease::easeOutBounce, "easeOutBounce", bounceOutRef},
        {Ease::easeInOutBounce, "easeInOutBounce",
         [](double x) {
             // Each half runs the bounce at double speed and half height, the first one reversed.
             // For x = 0.25 that is (1 - bounceOutRef(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
             return x < 0.5 ? (1 - bounceOutRef(1 - 2 * x)) / 2 : (1 + bounceOutRef(2 * x - 1)) / 2;
         }},
        {Ease::easeInBack, "easeInBack", [=](double x) { return c3 * x * x * x - c1 * x * x; }},
        {Ease::easeOutBack, "easeOutBack",
         [=](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
        {Ease::easeInOutBack, "easeInOutBack",
         [=](double x) {
             return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                            : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (2 * x - 2) + c2) + 2) / 2;
         }},
        {Ease::easeInElastic, "easeInElastic",
         [=](double x) {
             // The sine is not zero at x = 0, where the formula gives about -0.0005, so the ends
             // are set by hand.
             if (x == 0 || x == 1) return x;
             return -std::pow(2, 10 * x - 10) * std::sin((10 * x - 10.75) * c4);
         }},
        {Ease::easeOutElastic, "easeOutElastic",
         [=](double x) {
             if (x == 0 || x == 1) return x;
             return std::pow(2, -10 * x) * std::sin((10 * x - 0.75) * c4) + 1;
         }},
        {Ease::easeInOutElastic, "easeInOutElastic",
         [=](double x) {
             if (x == 0 || x == 1) return x;
             // At x = 0.5 the sine's argument is -90 degrees, so both branches give 0.5 and the
             // curve has no jump.
             return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                            : std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5) / 2 + 1;
         }},
        // Punch knocks toward the end and rings back to rest at the start.
        {Ease::punch, "punch",
         [](double x) {
             // At x = 1 the formula leaves a remainder of about 0.0008, so the return to rest is
             // set by hand.
             if (x == 0 || x == 1) return 0.0;
             return std::pow(2, -10 * x) * std::sin(x * 2 * kPi / 0.3);
         }},
    };
}

TEST(Easing, EveryCurveMatchesItsClosedFormAtTheSamplePoints) {
    const auto table = references();
    // A curve added to the engine without a row here fails at once, rather than going untested.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kEaseCount));
    // A falling range with a non-zero start catches swapped or dropped start and end.
    const double start = 6, end = -2;
    for (const auto& ref : table) {
        // 0.05 and 0.95 reach the first and last hops of the bounce curves.
        for (double t : {0.0, 0.05, 0.25, 0.5, 0.75, 0.95, 1.0}) {
            // With start 6 and end -2, easeInQuad at t = 0.5 gives 6 + (-8) * 0.25 = 4. The
            // reference works in double and the engine's result is a float, hence the tolerance
            // below.
            const double expected = start + (end - start) * ref.unit(t);
            const float got = ease(ref.curve, static_cast<float>(start), static_cast<float>(end),
                                   static_cast<float>(t));
            EXPECT_NEAR(got, expected, 1e-4) << easeName(ref.curve) << " at t = " << t;
        }
    }
}

TEST(Easing, EndpointsAreExactAndProgressOutsideTheUnitRangeIsClamped) {
    // Neither number is exact in binary, so computing start + (end - start) can miss end by a
    // rounding. The comparisons below allow no such error.
    const float start = 0.1f, end = 37.3f;
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease curve = *easeFromStored(i);
        // Punch comes back to where it began, so its value at full progress is start, unlike every
        // other curve.
        const float rest = curve == Ease::punch ? start : end;
        EXPECT_EQ(ease(curve, start, end, 0.0f), start) << easeName(curve);
        EXPECT_EQ(ease(curve, start, end, 1.0f), rest) << easeName(curve);
        EXPECT_EQ(ease(curve, start, end, -0.5f), start) << easeName(curve);
        EXPECT_EQ(ease(curve, start, end, 2.0f), rest) << easeName(curve);
        // NaN fails every ordered comparison and can slip through a plain clamp; it must count as
        // no progress.
        EXPECT_EQ(ease(curve, start, end, std::nanf("")), start) << easeName(curve);
    }
}

TEST(Easing, SpringOvershootsSlightlyAndPunchSwingsTowardEnd) {
    float springPeak = 0, punchPeak = 0;
    // The range 0 to 1 makes ease() return the unit curve itself, and 999 inner samples come close
    // enough to its true peak.
    for (int i = 1; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        springPeak = std::max(springPeak, ease(Ease::spring, 0, 1, t));
        punchPeak = std::max(punchPeak, ease(Ease::punch, 0, 1, t));
    }
    EXPECT_GT(springPeak, 1.0f);
    EXPECT_LT(springPeak, 1.15f);
    // The first swing of the punch goes toward end, not away from it.
    EXPECT_GT(ease(Ease::punch, 0, 1, 0.06f), 0.6f);
    // The peak lies near t = 0.06, where 2^-0.6 is about 0.66 and the sine about 0.95. With the
    // sign flipped, the highest point would reach only about 0.22.
    EXPECT_NEAR(punchPeak, 0.627f, 0.01f);
}

TEST(Easing, StoredValuesAndNamesRoundTrip) {
    // The reference table lists the curves in stored order with the names scene files use.
    const auto table = references();
    // Casting the enum back to its index pins the stored numbers; reordering the enum would change
    // what saved numbers mean.
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<int>(table[i].curve), static_cast<int>(i)) << table[i].name;
        EXPECT_STREQ(easeName(table[i].curve), table[i].name);
    }
    std::set<std::string> names;
    for (int i = 0; i < kEaseCount; ++i) {
        const auto curve = easeFromStored(i);
        ASSERT_TRUE(curve.has_value()) << i;
        EXPECT_EQ(static_cast<int>(*curve), i);
        const std::string name = easeName(*curve);
        EXPECT_EQ(easeFromName(name), curve) << name;
        names.insert(name);
    }
    // A set drops duplicates, so two curves sharing a name would leave it short.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kEaseCount)) << "names must be distinct";
    EXPECT_EQ(kSlideEase, Ease::easeOutQuad);
}

TEST(Easing, ValuesAndNamesThatNameNoCurveAreRejected) {
    // The first two values lie just outside the valid range of 0 to kEaseCount - 1; the rest are
    // far beyond it.
    for (int bad : {-1, kEaseCount, 100, INT_MIN, INT_MAX})
        EXPECT_FALSE(easeFromStored(bad).has_value()) << bad;
    // Names must match exactly: wrong case, a trailing space or a partial name yields no curve.
    for (const char* bad : {"", "EaseOutQuad", "easeoutquad", "easeOutQuad ", "bounce"})
        EXPECT_FALSE(easeFromName(bad).has_value()) << '"' << bad << '"';
    // A value outside the enum still gets a printable name, so messages can stream it.
    EXPECT_STREQ(easeName(static_cast<Ease>(99)), "unknown");
}

}  // namespace
}  // namespace engine
