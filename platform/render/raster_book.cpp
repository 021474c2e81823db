/*
 * Decides which raster a picture is drawn from, and queues the rasters to make and to drop until
 * the home collects them. Lookups and forecasts add makes; eviction, expiry and scene changes add
 * drops. Ages are measured against a frame counter that only endFrame() advances, so the two-frame
 * rule and the expiry both depend on it being called once per frame.
 */
#include "platform/render/raster_book.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

RasterBook::Raster RasterBook::make(const std::string& name, Picture& p, int width, int height,
                                    bool ahead) {
    if (p.rasters.size() >= kSizesPerPicture) {
        // The raster unseen longest makes room; its id is queued before the entry holding it goes.
        auto oldest = std::min_element(
            p.rasters.begin(), p.rasters.end(),
            [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        drop(*oldest);
        p.rasters.erase(oldest);
    }
    // Only this returned copy is marked fresh. The stored one is cleared below, so later lookups
    // do not ask for the raster to be made again.
    const Raster r{nextId_++, width, height, true};
    p.rasters.push_back({width, height, r, frame_, ahead});
    p.rasters.back().raster.fresh = false;
    makes_.push_back({r.id, name, width, height, ahead});
    return r;
}

// A size asked for on frames 10 and 11 returns true on the second. Asking twice within frame 10
// does not count, as the stored frame is then the current one.
bool RasterBook::askedLastFrame(Picture& p, int width, int height) {
    const std::pair<int, int> size{width, height};
    for (auto& [asked, frame] : p.misses) {
        if (asked != size) continue;
        if (frame + 1 == frame_) return true;
        frame = frame_;
        return false;
    }
    p.misses.push_back({size, frame_});
    return false;
}

RasterBook::Raster RasterBook::find(const std::string& picture, int width, int height,
                                    bool makeNow) {
    // Clamped before the search, so an oversized request finds the entry stored under its clamped
    // size.
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    Picture& p = pictures_[picture];
    for (Entry& e : p.rasters) {
        if (e.askedWidth == width && e.askedHeight == height) {
            e.lastUsed = frame_;
            return e.raster;
        }
    }
    // A picture without rasters gets one at once, so there is something to scale from while later
    // sizes wait for their second frame.
    if (makeNow || p.rasters.empty() || askedLastFrame(p, width, height))
        return make(picture, p, width, height, false);
    return nearest(picture, width, height);
}

RasterBook::Raster RasterBook::nearest(const std::string& picture, int width, int height) {
    auto found = pictures_.find(picture);
    if (found == pictures_.end()) return {};
    Entry* best = nullptr;
    double bestScore = 0;
    const double wanted = static_cast<double>(width) * height;
    for (Entry& e : found->second.rasters) {
        // Compares areas only, not shapes. Twice the wanted area scores about 0.69 and half of it
        // about 1.04, so the larger wins.
        const double ratio = static_cast<double>(e.raster.width) * e.raster.height / wanted;
        // Scaling down looks better than scaling up, so larger rasters score a little better.
        const double score = ratio >= 1 ? std::log(ratio) : -1.5 * std::log(ratio);
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (!best) return {};
    // Being drawn scaled counts as use and keeps the raster from expiring.
    best->lastUsed = frame_;
    return best->raster;
}

bool RasterBook::has(const std::string& picture, int width, int height) const {
    auto found = pictures_.find(picture);
    if (found == pictures_.end()) return false;
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    return std::any_of(
        found->second.rasters.begin(), found->second.rasters.end(),
        [&](const Entry& e) { return e.askedWidth == width && e.askedHeight == height; });
}

bool RasterBook::hasAny(const std::string& picture) const {
    auto found = pictures_.find(picture);
    return found != pictures_.end() && !found->second.rasters.empty();
}

// The asked size is left alone, so the same request still finds this raster although its real size
// differs.
void RasterBook::madeAs(const std::string& picture, int id, int width, int height) {
    for (Entry& e : pictures_[picture].rasters) {
        if (e.raster.id != id) continue;
        e.raster.width = width;
        e.raster.height = height;
    }
}

void RasterBook::discard(const std::string& picture, int id) {
    std::erase_if(pictures_[picture].rasters, [&](const Entry& e) { return e.raster.id == id; });
}

void RasterBook::expect(const std::string& picture, int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    Picture& p = pictures_[picture];
    for (Entry& e : p.rasters) {
        // An existing raster is only marked, which shields it from expiry in endFrame().
        if (e.askedWidth == width && e.askedHeight == height) {
            e.expected = true;
            return;
        }
    }
    make(picture, p, width, height, true);
}

void RasterBook::endFrame() {
    for (auto& [name, p] : pictures_) {
        std::erase_if(p.rasters, [&](Entry& e) {
            // A raster last used on frame 10 survives the end of frame 100 and goes at the end of
            // frame 101.
            if (e.expected || e.lastUsed + kKeepFrames >= frame_) return false;
            drop(e);
            return true;
        });
        // Only sizes asked for during this frame stay, as the next frame can match no older ones.
        std::erase_if(p.misses, [&](const auto& miss) { return miss.second < frame_; });
    }
    ++frame_;
}

void RasterBook::dropUnused() {
    for (auto& [name, p] : pictures_) {
        std::erase_if(p.rasters, [&](Entry& e) {
            // A raster made ahead and not shown yet (an overlay's, a panel the scene opens
            // later) waits as an unseen raster does: the next forecast, a frame later, usually
            // names it again, and making it anew each scene cost a slow phone a long frame.
            if (std::exchange(e.expected, false)) {
                // With the mark cleared, ageing starts from here and normal expiry applies again.
                e.lastUsed = std::max(e.lastUsed, frame_ - 1);
                return false;
            }
            // Once endFrame() has run, frame_ is already the coming frame, so the one just drawn
            // is frame_ - 1.
            if (e.lastUsed + 1 >= frame_) return false;
            drop(e);
            return true;
        });
    }
}

// Drops are queued for every raster, even those whose makes were not yet collected. The id counter
// carries on, so old ids are not reused.
void RasterBook::clear() {
    for (auto& [name, p] : pictures_)
        for (Entry& e : p.rasters) drop(e);
    pictures_.clear();
    makes_.clear();
}

// Hands the list over and leaves it empty, so each make is reported once.
std::vector<RasterBook::Make> RasterBook::takeMakes() {
    return std::exchange(makes_, {});
}

std::vector<int> RasterBook::takeDrops() {
    return std::exchange(drops_, {});
}

std::size_t RasterBook::rasterCount() const {
    std::size_t n = 0;
    for (const auto& [name, p] : pictures_) n += p.rasters.size();
    return n;
}

}  // namespace engine
