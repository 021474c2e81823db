/*
 * Compares a frame's commands with the last frame's, position by position, and turns the
 * differences into pixel regions to draw again. It falls back to the whole output when the two
 * frames cannot be compared or the regions cover too much. Each update replaces the remembered
 * frame with the current one, so it has to see the frames in order, with one planned entry for
 * each command.
 */
#include "platform/render/damage.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.centerX == b.centerX && a.centerY == b.centerY &&
           a.width == b.width && a.height == b.height && a.rotationDeg == b.rotationDeg &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.fill == b.fill && a.fontSize == b.fontSize &&
           a.align == b.align && a.picture == b.picture && a.text == b.text && a.band == b.band &&
           a.language == b.language;
}

bool sameColour(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Adds `r` to the regions, joining it with any it overlaps so that no pixel is drawn twice.
void addRegion(std::vector<PixelRect>& regions, PixelRect r) {
    if (r.empty()) return;
    // Joining makes r larger, so it may now reach a region already passed over, and the search
    // starts again. With regions spanning 0 to 10 and 20 to 30, an r from 5 to 25 first becomes 0
    // to 25, then 0 to 30, and one region is left.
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

}  // namespace

bool Damage::touches(const PixelRect& r) const {
    if (full) return !r.empty();
    return std::any_of(regions.begin(), regions.end(),
                       [&](const PixelRect& region) { return region.intersects(r); });
}

Damage DamageTracker::update(const DrawList& frame, const Viewport& viewport,
                             const std::vector<PlannedCommand>& planned) {
    Damage damage;
    // Taken out even when the frames cannot be compared, so carried damage counts for one update
    // only.
    const std::optional<Damage> carried = std::exchange(carried_, std::nullopt);
    // Another language draws every text in another font.
    const bool comparable = known_ && viewport == viewport_ && sameColour(frame.clear, clear_) &&
                            frame.language == language_;
    if (comparable) {
        damage.full = false;
        const std::size_t before = commands_.size(), now = frame.commands.size();
        for (std::size_t i = 0; i < std::max(before, now); ++i) {
            if (i < before && i < now && planned_[i].source == planned[i].source &&
                planned_[i].reach == planned[i].reach &&
                sameCommand(commands_[i], frame.commands[i]))
                continue;
            // The bars are drawn only with the whole output: a band that changed redraws all.
            if ((i < before && commands_[i].band) || (i < now && frame.commands[i].band))
                damage.full = true;
            // The old reach is redrawn to uncover what lay beneath, the new one to show the
            // command. If the list grows from 3 to 4, index 3 has only a new reach.
            if (i < before) addRegion(damage.regions, planned_[i].reach);
            if (i < now) addRegion(damage.regions, planned[i].reach);
        }
        if (carried) {
            damage.full = damage.full || carried->full;
            for (const PixelRect& r : carried->regions) addRegion(damage.regions, r);
        }
        // A resampled copy cut by a region would be resampled differently from a whole one:
        // the region grows to hold it, which may reach further such copies.
        for (bool grown = !damage.regions.empty(); grown;) {
            grown = false;
            for (const PlannedCommand& p : planned) {
                if (!p.drawnWhole || p.reach.empty()) continue;
                for (const PixelRect& region : damage.regions) {
                    // A region that already holds the copy unites to itself, which is what lets
                    // the growing end.
                    if (!region.intersects(p.reach) || region.united(p.reach) == region) continue;
                    addRegion(damage.regions, p.reach);
                    grown = true;
                    // addRegion has changed the vector being walked, so both loops are left and
                    // the scan starts afresh.
                    break;
                }
                if (grown) break;
            }
        }
        // The areas can simply be added because joined regions never overlap. On an 800 by 600
        // canvas of 480000 pixels, more than 288000 means drawing whole.
        long long area = 0;
        for (const PixelRect& r : damage.regions) area += r.area();
        const double share = static_cast<double>(area) /
                             static_cast<double>(std::max(1LL, viewport.canvasRect().area()));
        if (share > kWholeShare) {
            damage.full = true;
        } else if (damage.regions.size() > kMaxRegions) {
            PixelRect all;
            for (const PixelRect& r : damage.regions) all = all.united(r);
            damage.regions = {all};
        }
        if (damage.full) damage.regions.clear();
    }
    known_ = true;
    viewport_ = viewport;
    clear_ = frame.clear;
    language_ = frame.language;
    commands_ = frame.commands;
    planned_ = planned;
    return damage;
}

}  // namespace engine
