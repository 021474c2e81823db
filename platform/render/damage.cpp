#include "platform/render/damage.h"

#include <algorithm>

namespace engine {

namespace {

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.centerX == b.centerX && a.centerY == b.centerY &&
           a.width == b.width && a.height == b.height && a.rotationDeg == b.rotationDeg &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.fill == b.fill && a.fontSize == b.fontSize &&
           a.align == b.align && a.picture == b.picture && a.text == b.text;
}

bool sameColour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Adds `r` to the regions, joining it with any it overlaps so that no pixel is drawn twice.
void addRegion(std::vector<PixelRect>& regions, PixelRect r) {
    if (r.empty()) return;
    for (bool joined = true; joined;) {
        joined = false;
        for (auto it = regions.begin(); it != regions.end(); ++it) {
            if (!it->intersects(r)) continue;
            r = r.united(*it);
            regions.erase(it);
            joined = true;
            break;
        }
    }
    regions.push_back(r);
}

// Joins regions two at a time until at most `most` are left, each time the two whose joint
// rectangle adds the least area: a few small things moving far apart (pieces wobbling on
// both sides of a table) stay a few small regions instead of one box over all of them.
void joinCheapest(std::vector<PixelRect>& regions, std::size_t most) {
    while (regions.size() > most) {
        std::size_t bestA = 0, bestB = 1;
        long long bestCost = -1;
        for (std::size_t a = 0; a < regions.size(); ++a)
            for (std::size_t b = a + 1; b < regions.size(); ++b) {
                const long long cost =
                    regions[a].united(regions[b]).area() - regions[a].area() - regions[b].area();
                if (bestCost < 0 || cost < bestCost) bestCost = cost, bestA = a, bestB = b;
            }
        const PixelRect joined = regions[bestA].united(regions[bestB]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestB));
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The joint rectangle may reach over others: they join it, so no pixel is drawn twice.
        addRegion(regions, joined);
    }
}

}  // namespace

bool Damage::touches(const PixelRect& r) const {
    if (full) return !r.empty();
    return std::any_of(regions.begin(), regions.end(),
                       [&](const PixelRect& region) { return region.intersects(r); });
}

Damage DamageTracker::update(const DrawList& frame, const Viewport& viewport,
                             const std::vector<PlannedCommand>& planned) {
    Damage damage;
    const bool comparable = known_ && viewport == viewport_ && sameColour(frame.clear, clear_);
    if (comparable) {
        damage.full = false;
        const std::size_t before = commands_.size(), now = frame.commands.size();
        for (std::size_t i = 0; i < std::max(before, now); ++i) {
            if (i < before && i < now && planned_[i].source == planned[i].source &&
                planned_[i].reach == planned[i].reach &&
                sameCommand(commands_[i], frame.commands[i]))
                continue;
            if (i < before) addRegion(damage.regions, planned_[i].reach);
            if (i < now) addRegion(damage.regions, planned[i].reach);
        }
        // A resampled copy cut by a region would be resampled differently from a whole one:
        // the region grows to hold it, which may reach further such copies.
        for (bool grown = !damage.regions.empty(); grown;) {
            grown = false;
            for (const PlannedCommand& p : planned) {
                if (!p.drawnWhole || p.reach.empty()) continue;
                for (const PixelRect& region : damage.regions) {
                    if (!region.intersects(p.reach) || region.united(p.reach) == region) continue;
                    addRegion(damage.regions, p.reach);
                    grown = true;
                    break;
                }
                if (grown) break;
            }
        }
        joinCheapest(damage.regions, kMaxRegions);
        long long area = 0;
        for (const PixelRect& r : damage.regions) area += r.area();
        const double share = static_cast<double>(area) /
                             static_cast<double>(std::max(1LL, viewport.canvasRect().area()));
        if (share > kWholeShare) damage.full = true;
        if (damage.full) damage.regions.clear();
    }
    known_ = true;
    viewport_ = viewport;
    clear_ = frame.clear;
    commands_ = frame.commands;
    planned_ = planned;
    return damage;
}

}  // namespace engine
