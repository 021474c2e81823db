#include "app/runner/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {
// Taken while the program is loaded, before main runs.
const FrameStats::Clock::time_point kLoaded = FrameStats::Clock::now();

std::size_t binOf(double ms) {
    if (!(ms > FrameStats::kFirstBinMs)) return 0;
    const double bin = std::log(ms / FrameStats::kFirstBinMs) / std::log(FrameStats::kBinGrowth);
    return std::min(static_cast<std::size_t>(bin), FrameStats::kBins - 1);
}

// The middle of a bin, geometrically: within half a bin of anything that fell in it.
double middleOf(std::size_t bin) {
    return FrameStats::kFirstBinMs *
           std::pow(FrameStats::kBinGrowth, static_cast<double>(bin) + 0.5);
}
}  // namespace

FrameStats::Clock::time_point FrameStats::processStart() {
    return kLoaded;
}

void FrameStats::firstFramePresented() {
    if (firstFrameMs_ >= 0) return;
    firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - kLoaded).count();
}

void FrameStats::frame(const std::string& scene, double milliseconds) {
    Scene& s = scenes_[scene];
    ++s.frames;
    s.maxMs = std::max(s.maxMs, milliseconds);
    std::uint32_t& bin = s.bins[binOf(milliseconds)];
    if (bin < UINT32_MAX) ++bin;
}

double FrameStats::Scene::percentile(double share) const {
    if (frames == 0) return 0;
    // The same rank the exact figure would take: the nearest of frames - 1 places.
    const auto rank = static_cast<std::uint64_t>(share * static_cast<double>(frames - 1) + 0.5);
    std::uint64_t seen = 0;
    for (std::size_t b = 0; b < kBins; ++b) {
        seen += bins[b];
        if (seen > rank) return std::min(middleOf(b), maxMs);
    }
    return maxMs;
}

bool FrameStats::write(const std::string& file) const {
    nlohmann::ordered_json out;
    out["first_frame_ms"] = firstFrameMs_;
    nlohmann::ordered_json scenes = nlohmann::ordered_json::object();
    for (const auto& [scene, s] : scenes_) {
        scenes[scene] = {{"frames", s.frames},
                         {"median_ms", s.percentile(0.5)},
                         {"p99_ms", s.percentile(0.99)},
                         {"max_ms", s.maxMs}};
    }
    out["scenes"] = scenes;
    std::ofstream f(file);
    // A scene name from --content need not be valid UTF-8; the figures still get written.
    f << out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return static_cast<bool>(f);
}

}  // namespace app
