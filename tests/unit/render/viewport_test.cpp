// The one fit every home draws by: the canvas as large as the output allows with its aspect
// kept, centred on whole pixels, and kept out of a phone's notch and rounded corners.
#include "platform/render/viewport.h"

#include <gtest/gtest.h>

namespace {

using engine::Insets;
using engine::PixelRect;
using engine::Viewport;

TEST(Viewport, TheCanvasFitsInsideTheSafeArea) {
    struct Case {
        const char* what;
        int outputW, outputH;
        Insets insets;
        PixelRect canvas;
    };
    const Case cases[] = {
        {"no insets: bars left and right", 2532, 1170, {}, {225, 0, 2081, 1170}},
        // A phone held sideways, notch left, home bar below: the game shrinks to the height
        // the bar leaves and is centred in what the notch leaves.
        {"notch and home bar", 2340, 1170, {0, 177, 63, 177}, {186, 0, 1969, 1107}},
        {"one side only", 2340, 1170, {0, 0, 0, 400}, {400, 40, 1940, 1091}},
        // Insets that leave nothing on an axis are dropped for that axis, not for the other.
        {"insets wider than the output", 1334, 750, {0, 700, 10, 700}, {9, 0, 1316, 740}},
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.outputW, c.outputH, 1334, 750, c.insets);
        EXPECT_EQ(v.canvasRect(), c.canvas) << c.what;
        const PixelRect r = v.canvasRect();
        EXPECT_GE(r.x, 0) << c.what;
        EXPECT_LE(r.right(), c.outputW) << c.what;
        EXPECT_EQ(v.offsetX, static_cast<float>(r.x)) << c.what << ": on a whole pixel";
    }
}

TEST(Viewport, APointerMapsThroughTheInsetFit) {
    const Viewport v = Viewport::fit(2340, 1170, 1334, 750, {0, 177, 63, 177});
    const engine::Vec2 corner = v.toCanvas(v.offsetX, v.offsetY);
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    const engine::Vec2 back = v.toCanvas(v.toOutput(667, 375).x, v.toOutput(667, 375).y);
    EXPECT_NEAR(back.x, 667, 1e-3);
    EXPECT_NEAR(back.y, 375, 1e-3);
}

}  // namespace
