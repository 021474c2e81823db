// The one plan both homes draw: what each command is drawn from when its raster is there or
// missing, where band copies may reach, and which frames a home has to draw again.
#include "platform/render/frame_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::DrawCommand;
using engine::DrawList;
using engine::DrawStep;
using engine::FramePlanner;
using engine::RasterSource;
using engine::Viewport;

// A home holding rasters of some pictures, at whatever size it was last told to give.
class Home : public RasterSource {
  public:
    // An unknown path gives a default Found, which is how this home says it lacks a picture.
    // Otherwise the raster has the height asked for, and the width too unless giveWidth overrides
    // it.
    Found picture(const DrawCommand& c, const engine::RasterSize& size) override {
        const auto found = ids.find(c.picture);
        if (found == ids.end()) return {};
        return {found->second, giveWidth ? giveWidth : size.width, size.height};
    }
    // Half the pixel size per character, multiplied before dividing: "juice" at 20 pixels is 20 *
    // 5 / 2 = 50 wide, the source width its case expects.
    Found text(const engine::TextRequest& t) override {
        if (t.text.empty()) return {};
        return {100, t.pixelSize * static_cast<int>(t.text.size()) / 2, t.pixelSize};
    }
    // Raster ids by picture path; clearing the map makes every picture missing from the next plan
    // on.
    std::map<std::string, int> ids{{"pictures/bowl.svg", 7}};
    // Zero means the width asked for.
    int giveWidth = 0;
};

DrawCommand command(DrawCommand::Kind kind, const std::string& picture, float x = 300) {
    DrawCommand c;
    c.kind = kind;
    c.picture = picture;
    c.centerX = x, c.centerY = 200, c.width = 40, c.height = 40;
    return c;
}

TEST(FramePlan, EachCommandIsDrawnFromWhatTheHomeHasOrFromTheSparkle) {
    using Kind = DrawCommand::Kind;
    using From = DrawStep::From;
    DrawCommand tinted = command(Kind::Image, "pictures/bowl.svg");
    // Only a colour channel below one makes a tint; the faded copy below lowers alpha alone and
    // must stay untinted.
    tinted.color = {1, 0.5f, 1, 1};
    DrawCommand faded = command(Kind::Image, "pictures/bowl.svg");
    faded.color = {1, 1, 1, 0.5f};
    DrawCommand unseen = command(Kind::Image, "pictures/bowl.svg");
    // 0.001 of 255 alpha steps is about a quarter of one step, so nothing would be seen.
    unseen.color.a = 0.001f;
    DrawCommand label = command(Kind::Text, "");
    label.text = "juice";
    label.fontSize = 20;
    const struct {
        const char* what;
        DrawCommand c;
        From from;
        // The raster is -1 wherever nothing comes from the home. Since Home echoes the width asked
        // for, the 64 expected of a 40 pixel particle is the size the planner itself requests.
        int raster, sourceWidth;
        bool tinted;
    } cases[] = {
        {"a picture the home has", command(Kind::Image, "pictures/bowl.svg"), From::Picture, 7, 40,
         false},
        {"its colour multiplies it", tinted, From::Picture, 7, 40, true},
        {"a fade alone is no tint", faded, From::Picture, 7, 40, false},
        {"a colour under one step of alpha", unseen, From::Nothing, -1, 0, false},
        {"a picture the home lacks", command(Kind::Image, "pictures/lost.svg"), From::Nothing, -1,
         0, false},
        {"a particle whose picture is there", command(Kind::Particle, "pictures/bowl.svg"),
         From::Picture, 7, 64, false},
        {"a particle whose picture is missing", command(Kind::Particle, "pictures/lost.svg"),
         From::Sparkle, -1, engine::kSparkleSide, false},
        {"an image without a picture is a rectangle", command(Kind::Image, ""), From::Rect, -1, 1,
         false},
        {"a text", label, From::Text, 100, 50, false},
    };
    for (const auto& k : cases) {
        Home home;
        FramePlanner planner({});
        DrawList frame;
        frame.commands = {k.c};
        // A command drawn nowhere still gets a step, so the index of a step matches that of its
        // command.
        const DrawStep& s = planner.plan(frame, Viewport{}, home).steps.at(0);
        EXPECT_EQ(s.from, k.from) << k.what;
        EXPECT_EQ(s.raster, k.raster) << k.what;
        EXPECT_EQ(s.placement.sourceWidth, k.sourceWidth) << k.what;
        EXPECT_EQ(s.tinted(), k.tinted) << k.what;
        // Drawn 40 x 40 about (300, 200), whatever size the raster it comes from has.
        if (k.from != From::Nothing && k.from != From::Text) {
            // The left edge is 300 - 40 / 2 = 280, with the default viewport neither scaling nor
            // shifting.
            EXPECT_EQ(s.placement.x, 280) << k.what;
            EXPECT_EQ(s.placement.width, 40) << k.what;
        }
        // Holds both ways: a drawn step must have a reach, and a skipped one must not cause any
        // redraw.
        EXPECT_EQ(s.reach.empty(), k.from == From::Nothing) << k.what;
    }
}

TEST(FramePlan, ABandCopyReachesIntoTheBarsAndNothingElseLeavesTheCanvas) {
    Home home;
    FramePlanner planner({});
    // A wide output: bars of 200 pixels each side of the canvas.
    const Viewport v = Viewport::fit(1734, 750, 1334, 750);
    DrawList frame;
    DrawCommand band = command(DrawCommand::Kind::Image, "pictures/bowl.svg", -50);
    band.band = true;
    // The two commands differ only in the band flag, so the flag alone decides whether the copy is
    // drawn.
    frame.commands = {band, command(DrawCommand::Kind::Image, "pictures/bowl.svg", -50)};
    const auto& steps = planner.plan(frame, v, home).steps;
    EXPECT_EQ(steps[0].from, DrawStep::From::Picture);
    // The copy spans -70 to -30 on the canvas, which the 200 pixel bar shifts to 130 to 170 on the
    // output.
    EXPECT_LT(steps[0].reach.x, 200);
    EXPECT_LE(steps[0].reach.right(), 200 + 1) << "wholly in the left bar, a pixel to spare";
    EXPECT_EQ(steps[1].from, DrawStep::From::Nothing) << "outside the canvas, drawn nowhere";
}

TEST(FramePlan, ARasterOfAnotherSizeRedrawsItsCommandAndAnUnchangedFrameNothing) {
    Home home;
    // With onlyChanges each plan is compared with the one before it, so the order of the calls
    // below matters.
    FramePlanner planner({.onlyChanges = true});
    DrawList frame;
    frame.commands = {command(DrawCommand::Kind::Image, "pictures/bowl.svg"),
                      command(DrawCommand::Kind::Image, "pictures/bowl.svg", 900)};
    EXPECT_TRUE(planner.plan(frame, Viewport{}, home).damage.full);
    EXPECT_TRUE(planner.plan(frame, Viewport{}, home).damage.nothing());
    // The home now gives a raster half as wide (the nearest it has), drawn scaled.
    home.giveWidth = 20;
    const auto& d = planner.plan(frame, Viewport{}, home).damage;
    ASSERT_FALSE(d.full);
    // The commands are the same as before, so only the raster's width, 20 after 40, can cause this
    // damage. The copies lie 600 pixels apart and keep separate regions.
    ASSERT_EQ(d.regions.size(), 2u);
    // A picture lost since is drawn as nothing: its place is drawn again.
    home.ids.clear();
    const auto& lost = planner.plan(frame, Viewport{}, home);
    // The steps now reach nowhere, so both regions must come from where the previous plan drew the
    // pictures.
    EXPECT_EQ(lost.damage.regions.size(), 2u);
    // Without this the same frame planned again would have no damage.
    planner.forget();
    EXPECT_TRUE(planner.plan(frame, Viewport{}, home).damage.full);
}

TEST(FramePlan, ARegionTouchingACopyResampledWholeTakesAllOfIt) {
    Home home;
    home.giveWidth = 20;  // every picture drawn scaled from a raster of another size
    DrawList frame;
    DrawCommand wide = command(DrawCommand::Kind::Image, "pictures/bowl.svg", 400);
    // The picture now spans 200 to 600, and the mover, 200 to 240, lies over its left end.
    wide.width = 400;
    DrawCommand mover = command(DrawCommand::Kind::Rect, "", 220);
    frame.commands = {wide, mover};
    for (const bool resamplesClippedPart : {false, true}) {
        // A new planner for each setting, so that its first plan is whole and only the second
        // gives regions.
        FramePlanner planner({.onlyChanges = true, .resamplesClippedPart = resamplesClippedPart});
        planner.plan(frame, Viewport{}, home);
        frame.commands[1].centerY += 4;
        const auto& d = planner.plan(frame, Viewport{}, home).damage;
        // The damage is already worked out; moving back lets the next pass start from the same
        // frame.
        frame.commands[1].centerY -= 4;
        // The mover's old and new places overlap, 180 to 220 and 184 to 224 down, and make one
        // region.
        ASSERT_EQ(d.regions.size(), 1u);
        // The mover's own region ends near 240. It reaches 600 only when grown to hold the whole
        // scaled picture, which is expected just when the option is set.
        EXPECT_EQ(d.regions[0].right() >= 600, resamplesClippedPart) << resamplesClippedPart;
    }
}

}  // namespace
