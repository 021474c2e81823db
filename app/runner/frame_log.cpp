/*
 * Writes one tab-separated line per frame and numbers frames within each scene.
 */
#include "app/runner/frame_log.h"

#include <cstdio>

namespace app {

bool FrameLog::open(const std::string& file) {
    out_.open(file);
    if (!out_) return false;
    out_ << "frame\tscene\tscene_frame\twork_ms\n";
    return true;
}

void FrameLog::frame(std::uint64_t frame, const std::string& scene, double milliseconds) {
    // Without an opened file this does nothing, so callers need not check.
    if (!out_.is_open()) return;
    // A changed name restarts the count at 1.
    if (scene != scene_) {
        scene_ = scene;
        sceneFrame_ = 0;
    }
    ++sceneFrame_;
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", milliseconds);
    out_ << frame << '\t' << scene << '\t' << sceneFrame_ << '\t' << ms << '\n';
}

}  // namespace app
