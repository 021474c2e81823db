// What a frame redraws: nothing when nothing changed, the old and new places of what moved,
// and everything when the output, the background or what reaches into the bars changed.
#include "platform/render/damage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Damage;
using engine::DamageTracker;
using engine::DrawCommand;
using engine::DrawList;
using engine::PixelRect;
using engine::PlannedCommand;
using engine::Viewport;

// Centres are in canvas units, and the box extends 10 to each side of its centre.
DrawCommand box(float x, float y) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.centerX = x, c.centerY = y, c.width = 20, c.height = 20;
    return c;
}

// Plans as a home would: each command reaches its own rectangle.
std::vector<PlannedCommand> planned(const DrawList& frame, const Viewport& v) {
    // The result keeps the order of the commands, so tests can alter entry i to change how command
    // i is drawn. Source 0 and drawnWhole false are the plain defaults.
    std::vector<PlannedCommand> out;
    for (const DrawCommand& c : frame.commands) out.push_back({engine::rectReach(c, v), 0, false});
    return out;
}

bool covers(const Damage& d, const PixelRect& r) {
    // The union equals the region only when r adds nothing to it. One region must hold all of r; a
    // rectangle split between two regions does not count as covered.
    for (const PixelRect& region : d.regions)
        if (region.united(r) == region) return true;
    return false;
}

// The change is applied to an already drawn frame, and the flags are the expected outcome. When
// both are false, a partial redraw is expected and each command is checked in turn.
struct Case {
    const char* name;
    std::function<void(DrawList&, Viewport&)> change;
    bool full;
    bool nothing;
};

TEST(Damage, EachKindOfChangeRedrawsWhatItMust) {
    const Case cases[] = {
        {"same frame", [](DrawList&, Viewport&) {}, false, true},
        {"one box moves", [](DrawList& f, Viewport&) { f.commands[1].centerX += 30; }, false,
         false},
        {"one box fades", [](DrawList& f, Viewport&) { f.commands[0].color.a = 0.5f; }, false,
         false},
        {"a box is added", [](DrawList& f, Viewport&) { f.commands.push_back(box(600, 400)); },
         false, false},
        {"a box goes", [](DrawList& f, Viewport&) { f.commands.pop_back(); }, false, false},
        {"another background", [](DrawList& f, Viewport&) { f.clear.r = 0.1f; }, true, false},
        // The bars are drawn only with a whole frame, so what reaches into them redraws all.
        {"a band copy changes", [](DrawList& f, Viewport&) { f.commands[2].band = true; }, true,
         false},
        {"another output size",
         [](DrawList&, Viewport& v) { v = Viewport::fit(800, 600, 1334, 750); }, true, false},
        {"most of the canvas",
         [](DrawList& f, Viewport&) {
             f.commands[0].centerX = 667, f.commands[0].centerY = 375;
             f.commands[0].width = 1300, f.commands[0].height = 700;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageTracker tracker;
        Viewport v = Viewport::fit(1334, 750, 1334, 750);
        DrawList frame;
        frame.commands = {box(100, 100), box(300, 100), box(500, 300)};
        EXPECT_TRUE(tracker.update(frame, v, planned(frame, v)).full) << "the first frame";
        const DrawList before = frame;
        c.change(frame, v);
        const Damage d = tracker.update(frame, v, planned(frame, v));
        EXPECT_EQ(d.full, c.full);
        EXPECT_EQ(d.nothing(), c.nothing);
        if (d.full || d.nothing()) continue;
        // Where a changed command was and where it is now are both drawn again; the boxes
        // that stayed are not touched.
        const std::size_t n = std::max(before.commands.size(), frame.commands.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool was = i < before.commands.size(), is = i < frame.commands.size();
            const PixelRect old = was ? engine::rectReach(before.commands[i], v) : PixelRect{};
            const PixelRect now = is ? engine::rectReach(frame.commands[i], v) : PixelRect{};
            if (was && is && old == now && before.commands[i].color.a == frame.commands[i].color.a)
                EXPECT_FALSE(d.touches(now)) << "command " << i << " did not change";
            else
                EXPECT_TRUE((old.empty() || covers(d, old)) && (now.empty() || covers(d, now)))
                    << "command " << i;
        }
    }
}

TEST(Damage, ARegionThatCutsACopyDrawnWholeGrowsToHoldIt) {
    DamageTracker tracker;
    const Viewport v = Viewport::fit(1334, 750, 1334, 750);
    DrawList frame;
    frame.commands = {box(100, 100), box(110, 100), box(400, 400)};
    // Each call plans from the frame as it is then, so the second one sees the moved box while the
    // copy's reach stays fixed.
    auto plan = [&] {
        auto p = planned(frame, v);
        p[0].reach = {0, 0, 300, 300};  // a large resampled copy under the small box
        p[0].drawnWhole = true;
        return p;
    };
    tracker.update(frame, v, plan());
    // The small box moves from 110 to 115, well inside the copy's 300 x 300 reach. Its own damage
    // would cut the copy, so the region must grow to all of it, yet still leave the box at 400
    // alone.
    frame.commands[1].centerX += 5;
    const Damage d = tracker.update(frame, v, plan());
    ASSERT_FALSE(d.full);
    EXPECT_TRUE(covers(d, {0, 0, 300, 300}));
    EXPECT_FALSE(d.touches(engine::rectReach(frame.commands[2], v)));
}

TEST(Damage, AForgottenOutputIsDrawnWhole) {
    DamageTracker tracker;
    const Viewport v = Viewport::fit(1334, 750, 1334, 750);
    DrawList frame;
    frame.commands = {box(100, 100)};
    tracker.update(frame, v, planned(frame, v));
    // The idle result here shows that the full redraw below comes from forget() alone.
    EXPECT_TRUE(tracker.update(frame, v, planned(frame, v)).nothing());
    tracker.forget();
    EXPECT_TRUE(tracker.update(frame, v, planned(frame, v)).full);
}

TEST(Damage, ADifferentRasterForTheSameCommandIsAChange) {
    DamageTracker tracker;
    const Viewport v = Viewport::fit(1334, 750, 1334, 750);
    DrawList frame;
    frame.commands = {box(100, 100)};
    auto p = planned(frame, v);
    tracker.update(frame, v, p);
    // The frame itself stays the same, so the tracker must compare the planned source as well as
    // the draw commands.
    p[0].source = 7;  // the exact raster replaces the nearest one drawn scaled
    const Damage d = tracker.update(frame, v, p);
    EXPECT_FALSE(d.full);
    EXPECT_TRUE(covers(d, p[0].reach));
}

}  // namespace

// A frame the output has not shown yet, replaced by the next: the next redraws what either
// changed, and the limits on regions hold for the two together.
TEST(Damage, AFrameInThePlaceOfAnUnshownOneRedrawsWhatEitherChanged) {
    const Viewport v = Viewport::fit(1334, 750, 1334, 750);
    DrawList frame;
    frame.commands = {box(100, 100), box(300, 100), box(500, 300),
                      box(700, 300), box(900, 500), box(1100, 500)};
    DamageTracker tracker;
    tracker.update(frame, v, planned(frame, v));
    frame.commands[0].centerX += 5;
    const Damage unshown = tracker.update(frame, v, planned(frame, v));
    tracker.carry(unshown);
    frame.commands[1].centerX += 5;
    const Damage d = tracker.update(frame, v, planned(frame, v));
    ASSERT_FALSE(d.full);
    EXPECT_TRUE(d.touches(engine::rectReach(frame.commands[0], v))) << "the unshown change";
    EXPECT_TRUE(d.touches(engine::rectReach(frame.commands[1], v)));
    EXPECT_FALSE(d.touches(engine::rectReach(frame.commands[2], v)));

    // Carried once only: the frame after that is told apart from this one alone.
    frame.commands[2].centerX += 5;
    const Damage after = tracker.update(frame, v, planned(frame, v));
    EXPECT_FALSE(after.touches(engine::rectReach(frame.commands[0], v)));

    // Five changed places, carried and new together, are one region at most four allow.
    for (int i : {0, 1, 2}) frame.commands[i].centerX += 5;
    tracker.carry(tracker.update(frame, v, planned(frame, v)));
    for (int i : {3, 4}) frame.commands[i].centerX += 5;
    const Damage capped = tracker.update(frame, v, planned(frame, v));
    ASSERT_FALSE(capped.full);
    EXPECT_LE(capped.regions.size(), DamageTracker::kMaxRegions);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(capped.touches(engine::rectReach(frame.commands[i], v)));

    // A whole unshown frame makes the next whole.
    tracker.carry(Damage{});
    EXPECT_TRUE(tracker.update(frame, v, planned(frame, v)).full);
}
