/*
 * Gathers frame times under their scene's name, and the time to the first frame, then writes them
 * as one JSON object with the frame count, median, 99th percentile and maximum of each scene.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {
// Taken while the program is loaded, before main runs.
const FrameStats::Clock::time_point kLoaded = FrameStats::Clock::now();

// Sorts its own copy and takes the nearest rank, without interpolating: for four values and p =
// 0.5 the index is 0.5 * 3 + 0.5 = 2, the third smallest. An empty list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(index, v.size() - 1)];
}
}  // namespace

FrameStats::Clock::time_point FrameStats::processStart() {
    return kLoaded;
}

void FrameStats::firstFramePresented() {
    // The field starts at -1, so only the first call sets it.
    if (firstFrameMs_ >= 0) return;
    firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - kLoaded).count();
}

void FrameStats::frame(const std::string& scene, double milliseconds) {
    frames_[scene].push_back(milliseconds);
}

bool FrameStats::write(const std::string& file) const {
    nlohmann::ordered_json out;
    out["first_frame_ms"] = firstFrameMs_;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
    for (const auto& [scene, times] : frames_) {
        scenes[scene] = {{"frames", times.size()},
                         {"median_ms", percentile(times, 0.5)},
                         {"p99_ms", percentile(times, 0.99)},
                         {"max_ms", percentile(times, 1.0)}};
    }
    out["scenes"] = scenes;
    std::ofstream f(file);
    f << out.dump(2) << "\n";
    return static_cast<bool>(f);
}

}  // namespace app
