// Frame statistics stay within half a percent of the exact figures while keeping no list of
// frames, so that hours of play cost no more memory than a minute.
#include "app/runner/frame_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace {

// The reference figure: sorts a copy and takes the nearest rank. The list must not be empty, since
// size() - 1 would wrap round.
double exactPercentile(std::vector<double> v, double share) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5)];
}

// A named set of frame times. It holds a function, so the numbers are made when the test runs and
// not when it is registered.
struct Distribution {
    const char* what;
    std::function<std::vector<double>()> make;
};

class FrameStatsAccuracy : public ::testing::TestWithParam<Distribution> {};

TEST_P(FrameStatsAccuracy, MedianAndP99WithinHalfAPercent) {
    const std::vector<double> times = GetParam().make();
    app::FrameStats stats;
    for (double t : times) stats.frame("S", t);
    const auto& s = stats.scenes().at("S");
    EXPECT_EQ(s.frames, times.size());
    // The longest frame is compared exactly, since only the percentiles are allowed an error.
    EXPECT_EQ(s.maxMs, *std::max_element(times.begin(), times.end()));
    for (double share : {0.5, 0.99}) {
        const double exact = exactPercentile(times, share);
        // The margin grows with the figure: for 42 ms it is 0.21 ms. The tiny constant keeps it
        // above zero for very small times.
        EXPECT_NEAR(s.percentile(share), exact, exact * 0.005 + 1e-6) << share;
    }
}

std::vector<double> lognormal() {
    // The fixed seed makes each run draw the same numbers, so a failure can be repeated.
    std::mt19937 rng(7);
    std::lognormal_distribution<double> d(0.0, 1.5);
    std::vector<double> v(200'000);
    for (auto& ms : v) ms = d(rng);
    return v;
}

// Two frames in a hundred are scene loads: the 99th percentile lands on them.
std::vector<double> rareLongFrames() {
    std::vector<double> v(10'000, 0.4);
    // Every fiftieth of 10,000 frames makes 200 long ones, at ranks 9800 to 9999 once sorted. The
    // 99th percentile is rank 9899, well inside them, while the median stays at 0.4.
    for (std::size_t i = 0; i < v.size(); i += 50) v[i] = 42.0;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameStatsAccuracy,
    ::testing::Values(Distribution{"one frame", [] { return std::vector<double>{3.25}; }},
                      Distribution{"all alike", [] { return std::vector<double>(5000, 1.7); }},
                      Distribution{"spread over three decades", lognormal},
                      Distribution{"steady with rare long frames", rareLongFrames}));

TEST(FrameStats, TheFileNamesEveryScene_EvenOneThatIsNotUtf8) {
    app::FrameStats stats;
    stats.frame("MainMenu", 2.0);
    // The byte 0xFF cannot occur in UTF-8. The written name has the replacement character, bytes
    // EF BF BD, in its place, and both frames count under that one name.
    stats.frame("Bad\xff", 5.0);
    stats.frame("Bad\xff", 7.0);
    const auto file = std::filesystem::temp_directory_path() /
                      ("jm-frame-stats-" + std::to_string(::getpid()) + ".json");
    ASSERT_TRUE(stats.write(file.string()));
    std::ifstream in(file);
    const auto json = nlohmann::json::parse(in);
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(json["scenes"]["MainMenu"]["frames"], 1);
    ASSERT_EQ(json["scenes"].size(), 2u);
    EXPECT_EQ(json["scenes"]["Bad\xEF\xBF\xBD"]["frames"], 2);
    EXPECT_EQ(json["scenes"]["Bad\xEF\xBF\xBD"]["max_ms"], 7.0);
}

}  // namespace
