/*
 * Draws small lists of commands through the SDL renderer and checks single pixels of the result.
 * SdlFrameTest writes pictures to a temporary content folder, presents a DrawList on an offscreen
 * backend and reads pixels back in output coordinates, so a frame has to be presented before it is
 * probed. SdlRasterTest drives a FrameRenderer straight onto a surface it owns, keeping it from
 * frame to frame while the scale changes, to see when pictures are rasterised again and when their
 * rasters are freed. Where the output is not the canvas's size, the probes are worked out from the
 * viewport's scale and offset.
 */
#ifdef JM_HAVE_SDL
// Pixels drawn by the SDL renderer, read back from an offscreen frame at known places.
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/draw_list_builder.h"
#include "platform/sdl/sdl_offscreen_backend.h"
#include "platform/sdl/sdl_session.h"
#include "tests/unit/sdl/sdl_test_files.h"

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
};

const Color kBackground{0.2f, 0.4f, 0.6f, 1};
// kBackground in bytes: 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153. The two must change
// together.
const Rgb kBackgroundRgb{51, 102, 153};
const Rgb kRed{255, 0, 0};

::testing::AssertionResult near(SDL_Color actual, Rgb expected, int tolerance = 3) {
    // Alpha is left out of the comparison; the tolerance is per channel and absorbs rounding in
    // blending and scaling.
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel is (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
           << "), expected (" << expected.r << "," << expected.g << "," << expected.b << ")";
}

// x and y are the centre, not a corner: a width of 100 at x 200 covers 150 to 250.
DrawCommand rect(float x, float y, float w, float h, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Rect;
    d.centerX = x, d.centerY = y, d.width = w, d.height = h, d.color = c;
    return d;
}

// The colour is a tint over the picture; with the default one the tests expect the picture's own
// colours.
DrawCommand image(const std::string& picture, float x, float y, float w, float h, Color c = {}) {
    DrawCommand d = rect(x, y, w, h, c);
    d.kind = DrawCommand::Kind::Image;
    d.picture = picture;
    return d;
}

// Width and height are the box the text is aligned in, while the size of the letters comes from
// fontSize.
DrawCommand text(const std::string& s, float x, float y, float w, float h, TextAlign align) {
    DrawCommand d = rect(x, y, w, h, {0, 0, 0, 1});
    d.kind = DrawCommand::Kind::Text;
    d.text = s;
    d.fontSize = 60;
    d.align = align;
    return d;
}

// Members are destroyed in reverse order, so the backend goes first, while the log its callback
// writes to and the folder it reads from still exist. Keep backend_ declared last.
class SdlFrameTest : public ::testing::Test {
  protected:
    SdlFrameTest() {
        files.solidSvg("pictures/red.svg", "#ff0000");
        files.solidSvg("pictures/white.svg", "#ffffff");
        files.write("pictures/broken.svg", "<svg this is not a picture");
        files.write("pictures/empty.svg", "");
        // A real PNG, beside the SVGs, so that the bitmap path is drawn too. It is only 8 x 8, so
        // drawing it at 100 x 100 also covers scaling up.
        SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
        IMG_SavePNG(blue, (files.root() / "pictures/blue.png").string().c_str());
        SDL_FreeSurface(blue);
    }
    SdlOffscreenBackend& backend(int w = 1334, int h = 750) {
        SdlOffscreenBackend::Options o;
        o.width = w, o.height = h;
        // Each call replaces the backend, so a reference from an earlier call dangles afterwards.
        // The new one is built before the assignment destroys the old one.
        backend_ = std::make_unique<SdlOffscreenBackend>(
            AssetPaths({files.root()}), [this](const std::string& l) { log.push_back(l); },
            std::move(o));
        return *backend_;
    }
    DrawList frame(std::vector<DrawCommand> commands) const {
        DrawList f;
        f.clear = kBackground;
        f.commands = std::move(commands);
        return f;
    }

    sdltest::TempContent files;
    std::vector<std::string> log;
    std::unique_ptr<SdlOffscreenBackend> backend_;
};

TEST_F(SdlFrameTest, CommandsLandAtTheirCanvasPlaceAndHonourAlphaAndFill) {
    // The output is the canvas's own size, so the scale is 1 and the probes below are canvas
    // positions.
    auto& b = backend();
    DrawCommand hidden = image("pictures/red.svg", 500, 150, 100, 100, {1, 1, 1, 0});
    DrawCommand half = image("pictures/red.svg", 800, 150, 200, 100);
    // The picture spans 700 to 900, so a fill of 0.5 cuts it at 800: red is expected at 797 and
    // background at 880.
    half.fill = 0.5f;
    DrawCommand empty = image("pictures/red.svg", 1100, 150, 100, 100);
    empty.fill = 0;
    DrawCommand sparkle = image("", 200, 500, 60, 60, {1, 1, 0, 1});
    sparkle.kind = DrawCommand::Kind::Particle;
    // Copied before the picture name is set, so the two sparkles differ only in name and place,
    // and a missing file must fall back to the same drawn shape.
    DrawCommand lostSparkle = sparkle;
    lostSparkle.picture = "pictures/absent.svg";
    lostSparkle.centerX = 400;
    b.present(frame({rect(200, 150, 100, 60, {1, 0, 0, 1}), hidden, half, empty,
                     image("pictures/blue.png", 600, 500, 100, 100), sparkle, lostSparkle}));

    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    } probes[] = {
        {"rect centre", 200, 150, kRed},
        {"rect inside its left edge", 153, 150, kRed},
        {"rect outside its left edge", 147, 150, kBackgroundRgb},
        {"rect outside its bottom edge", 200, 183, kBackgroundRgb},
        {"image with alpha 0", 500, 150, kBackgroundRgb},
        {"filled image, left half", 720, 150, kRed},
        {"filled image, just left of the cut", 797, 150, kRed},
        {"filled image, right half", 880, 150, kBackgroundRgb},
        {"image at fill 0", 1100, 150, kBackgroundRgb},
        {"PNG picture, scaled up", 640, 540, {0, 0, 255}},
        {"PNG picture ends at its edge", 660, 500, kBackgroundRgb},
        {"particle without a picture: a drawn sparkle", 200, 500, {255, 255, 0}},
        {"particle whose picture is missing", 400, 500, {255, 255, 0}},
        {"sparkle is small, not a square", 228, 528, kBackgroundRgb},
    };
    // The rect covers 150 to 250 by 120 to 180, hence probes 3 pixels to either side of 150 and 3
    // below 180. The sparkle's box ends at 230, 530, so background at 228, 528 shows that its
    // corner is left empty.
    for (const auto& p : probes) EXPECT_TRUE(near(b.pixel(p.x, p.y), p.expected)) << p.what;
}

TEST_F(SdlFrameTest, RectsSideBySideAtAFractionalScaleLeaveNoSeamAndCoverNoMore) {
    // 1000 output pixels for 1334 canvas pixels: every edge below falls between two pixels.
    auto& b = backend(1000, 563);
    const float scale = 1000.0f / 1334.0f;
    const Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    // A red panel from 101 to 301 and a white one from 301 to 501 canvas pixels, sharing an
    // edge at 225.6 output pixels; the whole canvas's width ends exactly at the last pixel.
    b.present(frame({rect(667, 40, 1334, 20, white), rect(201, 300, 200, 100, red),
                     rect(401, 300, 200, 100, white)}));
    // Edges are expected at the nearest whole pixel: 101, 301 and 501 times 0.7496 are 75.7, 225.6
    // and 375.6, giving 76, 226 and 376. Red then owns columns 76 to 225 and white 226 to 375.
    // Rounding the shared edge differently for the two panels would leave a gap or an overlap at
    // 226.
    const int shared = static_cast<int>(std::lround(301 * scale));
    for (int x = static_cast<int>(std::lround(101 * scale)); x < shared; ++x)
        EXPECT_TRUE(near(b.pixel(x, 225), kRed)) << "red panel at " << x;
    for (int x = shared; x < static_cast<int>(std::lround(501 * scale)); ++x)
        EXPECT_TRUE(near(b.pixel(x, 225), {255, 255, 255})) << "white panel at " << x;
    // The pixels just outside, 376 and 75, stay pure background, so the seam isn't closed by
    // making the panels larger.
    EXPECT_TRUE(near(b.pixel(static_cast<int>(std::lround(501 * scale)), 225), kBackgroundRgb));
    EXPECT_TRUE(near(b.pixel(static_cast<int>(std::lround(101 * scale)) - 1, 225), kBackgroundRgb));
    // A bar as wide as the canvas reaches its last column.
    EXPECT_TRUE(near(b.pixel(999, 30), {255, 255, 255}));
}

TEST_F(SdlFrameTest, TurnedRectsAndPicturesTurnClockwiseAboutTheirCentre) {
    // A 200 x 40 bar turned by 30 degrees: with y down, clockwise takes its right end downwards.
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    for (const bool asPicture : {false, true}) {
        auto& b = backend();
        DrawCommand bar = asPicture ? image("pictures/red.svg", 600, 400, 200, 40)
                                    : rect(600, 400, 200, 40, {1, 0, 0, 1});
        bar.rotationDeg = 30;
        b.present(frame({bar}));
        // Finds the output pixel d along the turned bar's long axis. At 85 that is 85 * 0.866
        // across and 85 * 0.5 down, about 674, 442; the end itself is at 100.
        const auto along = [&](float d) {
            return b.pixel(static_cast<int>(std::lround(600 + d * c)),
                           static_cast<int>(std::lround(400 + d * s)));
        };
        const char* kind = asPicture ? "picture" : "rect";
        EXPECT_TRUE(near(b.pixel(600, 400), kRed)) << kind;
        EXPECT_TRUE(near(along(85), kRed)) << kind << ": right end, turned down";
        EXPECT_TRUE(near(along(-85), kRed)) << kind << ": left end, turned up";
        // 85 right and 49 up lies about 98 along a bar turned the other way, so red here would
        // mean the wrong direction. The next probe, 90 right of the centre, is 45 off the turned
        // bar's axis, whose half height is 20, but inside an unturned bar.
        EXPECT_TRUE(near(b.pixel(685, 400 - 49), kBackgroundRgb)) << kind << ": not anticlockwise";
        EXPECT_TRUE(near(b.pixel(690, 400), kBackgroundRgb))
            << kind << ": unturned corner is empty";
    }
}

TEST_F(SdlFrameTest, ColourTintsThePictureAndIsClampedOnlyWhenDrawn) {
    auto& b = backend();
    b.present(frame({image("pictures/white.svg", 200, 200, 100, 100, {0, 1, 0, 0.5f}),
                     image("pictures/white.svg", 400, 200, 100, 100, {2.5f, -1, 0.5f, 3})}));
    // Half green over the background, and an over-bright colour drawn as its clamped self.
    EXPECT_TRUE(near(b.pixel(200, 200), {26, 179, 77}));
    EXPECT_TRUE(near(b.pixel(400, 200), {255, 0, 128}));
}

TEST_F(SdlFrameTest, TextInkSitsInItsBoxAsAligned) {
    // The box runs from x 300 to 900; each alignment puts the ink against a different part.
    struct Case {
        TextAlign align;
        const char* name;
    } cases[] = {
        {TextAlign::Left, "left"}, {TextAlign::Center, "centre"}, {TextAlign::Right, "right"}};
    for (const auto& k : cases) {
        auto& b = backend();
        b.present(frame({text("Juice", 600, 300, 600, 100, k.align)}));
        int first = -1, last = -1, top = -1, bottom = -1, inked = 0;
        // Ink is any pixel more than 8 off the background in some channel, which takes in soft
        // glyph edges. Columns are walked left to right, so the first hit fixes `first` and the
        // latest one `last`, while rows need min and max. The search area is wider than the box,
        // so text that spills out is measured too.
        for (int x = 200; x < 1000; ++x) {
            for (int y = 200; y < 400; ++y) {
                if (near(b.pixel(x, y), kBackgroundRgb, 8)) continue;
                ++inked;
                if (first < 0) first = x;
                last = x;
                top = top < 0 ? y : std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Stops here when nothing was drawn, because the bounds would still be -1 and the checks
        // below would mean nothing.
        ASSERT_GT(inked, 300) << k.name << ": the text left no ink";
        EXPECT_GT(last - first, 80) << k.name;
        EXPECT_LT(last - first, 300) << k.name;
        // The box edges are 600 - 300 and 600 + 300. Left and right compare one end of the ink,
        // and centre compares its middle; the 12 pixels allowed cover the blank space a font
        // leaves beside a letter.
        const int expected = k.align == TextAlign::Left    ? 300
                             : k.align == TextAlign::Right ? 900
                                                           : 600;
        const int measured = k.align == TextAlign::Left    ? first
                             : k.align == TextAlign::Right ? last
                                                           : (first + last) / 2;
        EXPECT_NEAR(measured, expected, 12) << k.name;
        EXPECT_NEAR((top + bottom) / 2, 300, 10) << k.name << ": centred on the box's height";
        EXPECT_GT(bottom - top, 30) << k.name << ": letters about the size asked for";
        EXPECT_LT(bottom - top, 75) << k.name;
    }
}

TEST_F(SdlFrameTest, CanvasIsLetterboxedAndClippedOnAnOutputOfAnotherShape) {
    auto& b = backend(1000, 1000);
    // A rect at the canvas's top-left corner, and one reaching above the canvas into the bar.
    b.present(frame({rect(50, 50, 100, 100, {1, 0, 0, 1}), rect(600, 0, 100, 200, {1, 0, 0, 1})}));
    // Scale is 1000/1334, so the canvas is 562 pixels high with a bar of about 219 above and
    // below. The first rect's 100 canvas pixels become 75, which puts its middle at 37 and leaves
    // 80 outside.
    const Viewport& v = b.viewport();
    ASSERT_NEAR(v.scale, 1000.0f / 1334.0f, 1e-4);
    const int top = static_cast<int>(v.offsetY);  // (1000 - 562) / 2
    ASSERT_NEAR(top, 219, 1);

    // The expected shade comes from barColour itself, so this checks that the bars are filled with
    // its result, not which shade it picks.
    const Color bar = barColour(kBackground);
    const Rgb barRgb{int(std::lround(bar.r * 255)), int(std::lround(bar.g * 255)),
                     int(std::lround(bar.b * 255))};
    EXPECT_TRUE(near(b.pixel(500, 100), barRgb)) << "bar above the canvas";
    EXPECT_TRUE(near(b.pixel(500, 900), barRgb)) << "bar below the canvas";
    EXPECT_TRUE(near(b.pixel(300, 500), kBackgroundRgb)) << "canvas";
    EXPECT_TRUE(near(b.pixel(37, top + 37), kRed)) << "scaled rect";
    EXPECT_TRUE(near(b.pixel(80, top + 37), kBackgroundRgb)) << "scaled rect ends at 75 px";
    EXPECT_TRUE(near(b.pixel(450, top + 10), kRed)) << "clipped rect on the canvas";
    // The second rect runs from canvas y -100 to 100 and covers this column, so only clipping
    // keeps it out of the bar.
    EXPECT_TRUE(near(b.pixel(450, top - 10), barRgb)) << "clipped rect stays off the bar";

    // Mapping to the output and back must return the same point, or presses would land beside what
    // is drawn.
    const Vec2 back = v.toCanvas(v.toOutput(667, 375).x, v.toOutput(667, 375).y);
    EXPECT_NEAR(back.x, 667, 1e-3);
    EXPECT_NEAR(back.y, 375, 1e-3);
}

// A wall with a red edge at the left, a white middle and a blue edge at the right, drawn over
// the whole canvas: the bars beside it go on with the wall, mirrored at the canvas's edges.
TEST_F(SdlFrameTest, TheBackgroundReachesIntoTheBarsMirroredAndNothingElseDoes) {
    files.write("pictures/wall.svg",
                "<svg xmlns='http://www.w3.org/2000/svg' width='1334' height='750' "
                "viewBox='0 0 1334 750'><rect width='1334' height='750' fill='#ffffff'/>"
                "<rect width='60' height='750' fill='#ff0000'/>"
                "<rect x='1274' width='60' height='750' fill='#0000ff'/></svg>");
    const std::vector<DrawCommand> scene{image("pictures/wall.svg", 667, 375, 1334, 750),
                                         rect(5, 375, 200, 100, {0, 1, 0, 1})};
    // Only the wall covers the canvas, so it alone is copied, four times; the green rect adds
    // none. The copies go in front of the scene in the list, so that the scene is drawn over them.
    std::vector<DrawCommand> all = bandCopiesOf(scene, 1334, 750);
    ASSERT_EQ(all.size(), 4u) << "the wall mirrored across each edge";
    all.insert(all.end(), scene.begin(), scene.end());
    auto& b = backend(1734, 750);  // a phone wider than the game: 200 px bars each side
    b.present(frame(all));
    const Viewport& v = b.viewport();
    ASSERT_NEAR(v.scale, 1.0f, 1e-4);
    ASSERT_NEAR(v.offsetX, 200, 1);
    // With a 200 pixel bar, output x 180 is canvas -20, which mirrors to 20, inside the red edge
    // of 0 to 60. Output 60 is canvas -140 and mirrors to 140, white. On the right, 1554 is canvas
    // 1354 and mirrors to 1314, inside the blue edge that starts at 1274.
    EXPECT_TRUE(near(b.pixel(180, 300), kRed)) << "the red edge, mirrored beside it";
    EXPECT_TRUE(near(b.pixel(60, 300), {255, 255, 255})) << "the white wall beyond the edge";
    EXPECT_TRUE(near(b.pixel(1734 - 180, 300), {0, 0, 255})) << "the blue edge on the right";
    EXPECT_TRUE(near(b.pixel(1734 - 60, 300), {255, 255, 255}));
    // The green rect starts at canvas -95, so unclipped it would cover this pixel too; at 210,
    // canvas x 10, it does show.
    EXPECT_TRUE(near(b.pixel(180, 375), kRed)) << "the green rect is clipped to the canvas";
    EXPECT_TRUE(near(b.pixel(210, 375), {0, 255, 0}));

    // A panel dims the whole game: the bars are dimmed with it.
    std::vector<DrawCommand> dimmed = scene;
    dimmed.push_back(rect(667, 375, 1334, 750, {0, 0, 0, 0.5f}));
    all = bandCopiesOf(dimmed, 1334, 750);
    // Two commands now cover the canvas, four copies each. Half black over white gives 127.5, and
    // the bars must match the canvas, so each copy of the panel may darken its place only once.
    ASSERT_EQ(all.size(), 8u);
    all.insert(all.end(), dimmed.begin(), dimmed.end());
    b.present(frame(all));
    EXPECT_TRUE(near(b.pixel(60, 300), {128, 128, 128}, 4)) << "the wall beyond the edge, dimmed";
    EXPECT_TRUE(near(b.pixel(667, 300), {128, 128, 128}, 4)) << "as the game is";

    // Nothing covering the canvas, nothing to reach out with.
    EXPECT_TRUE(bandCopiesOf({image("pictures/wall.svg", 667, 375, 1334, 700)}, 1334, 750).empty());
}

TEST_F(SdlFrameTest, MissingOrBrokenPicturesDrawNothingAndAreReportedOnce) {
    auto& b = backend();
    const char* pictures[] = {"pictures/absent.svg", "pictures/broken.svg", "pictures/empty.svg"};
    DrawList f = frame({});
    for (int i = 0; i < 3; ++i)
        f.commands.push_back(
            image(pictures[i], 200.0f + 200.0f * static_cast<float>(i), 200, 100, 100));
    f.commands.push_back(rect(800, 200, 50, 50, {1, 0, 0, 1}));
    // The same list is presented three times, so a renderer that retried and reported on every
    // frame would log three lines per picture.
    for (int i = 0; i < 3; ++i) b.present(f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(b.pixel(200 + 200 * i, 200), kBackgroundRgb)) << pictures[i];
        int lines = 0;
        // The comparison adds 1 for each log line naming the picture, whatever else the line says.
        for (const auto& line : log) lines += line.find(pictures[i]) != std::string::npos;
        EXPECT_EQ(lines, 1) << pictures[i];
    }
    EXPECT_TRUE(near(b.pixel(800, 200), kRed)) << "later commands still draw";
}

TEST_F(SdlFrameTest, ScreenshotWritesTheLastFrameAsPng) {
    auto& b = backend(667, 375);
    const auto png = (files.root() / "shot.png").string();
    EXPECT_FALSE(b.screenshot(png)) << "nothing drawn yet";
    // At half scale the rect is 100 pixels wide around 333, 187, where the first pixel is read;
    // 20, 20 lies well outside it.
    b.present(frame({rect(667, 375, 200, 200, {1, 0, 0, 1})}));
    ASSERT_TRUE(b.screenshot(png));
    SDL_Surface* read = IMG_Load(png.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, 667);
    EXPECT_EQ(read->h, 375);
    // The loaded PNG may have another pixel layout. RGBA32 puts the bytes in memory as r, g, b, a
    // on every machine, so p[0] to p[3] can be read directly. Rows are stepped by pitch, which may
    // be more than width * 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + 187 * rgba->pitch + 333 * 4;
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, kRed));
    p = static_cast<const Uint8*>(rgba->pixels) + 20 * rgba->pitch + 20 * 4;
    EXPECT_TRUE(near({p[0], p[1], p[2], p[3]}, kBackgroundRgb));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
}

// The renderer a window uses: pictures are rasterised for the output they are drawn on.
class SdlRasterTest : public ::testing::Test {
  protected:
    SdlRasterTest() : session_(0) {
        // Stripes two units wide: at scale 2 an exact raster keeps every pixel a pure colour,
        // while the scale-1 raster stretched would blend them at every edge.
        std::string svg =
            "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='10' "
            "viewBox='0 0 40 10'>";
        // Ten pairs of a red and a blue stripe fill the 40 units, leaving no gap that would count
        // as an impure pixel.
        for (int x = 0; x < 40; x += 4)
            svg += "<rect x='" + std::to_string(x) + "' width='2' height='10' fill='#ff0000'/>" +
                   "<rect x='" + std::to_string(x + 2) + "' width='2' height='10' fill='#0000ff'/>";
        files.write("pictures/stripes.svg", svg + "</svg>");
        // The software renderer draws into this surface's memory, so purePixels can read the
        // result without a copy.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_XRGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<FrameRenderer>(sdl_, AssetPaths({files.root()}),
                                                    [](const std::string&) {});
    }
    ~SdlRasterTest() override {
        // The order matters: the FrameRenderer lets go of what it made with the SDL renderer while
        // that still exists, and the surface goes last because the SDL renderer draws into it. The
        // session is a member, so it outlives all three.
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    static Viewport at(float scale) {
        Viewport v = Viewport::fit(400, 200, 200, 100);
        // Overrides the fitted scale and drops the offsets, so a canvas position times the scale
        // is the output pixel. The picture at 0 to 40 covers output 0 to 80 at scale 2.
        v.scale = scale, v.offsetX = 0, v.offsetY = 0;
        return v;
    }
    void draw(const DrawList& f, float scale) {
        renderer_->draw(f, at(scale));
        // SDL may queue drawing commands; without the flush the surface could still hold the frame
        // before.
        SDL_RenderFlush(sdl_);
    }
    // Pixels along the stripes' middle row that are pure red or pure blue.
    int purePixels(int fromX, int toX, int y) const {
        int pure = 0;
        for (int x = fromX; x < toX; ++x) {
            Uint32 value = 0;
            // Copies the four bytes of one pixel rather than casting the pointer, which avoids any
            // alignment or aliasing trouble.
            SDL_memcpy(&value,
                       static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4,
                       4);
            Uint8 r, g, b;
            SDL_GetRGB(value, surface_->format, &r, &g, &b);
            // A stretched raster mixes red and blue where stripes meet, so both channels are above
            // 0 and below 255 there and the pixel isn't counted.
            pure += (r == 255 && b == 0) || (r == 0 && b == 255);
        }
        return pure;
    }

    sdltest::TempContent files;
    SdlSession session_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<FrameRenderer> renderer_;
};

TEST_F(SdlRasterTest, ANewScaleIsRasterisedOnceItHolds) {
    DrawList f;
    DrawCommand stripes = image("pictures/stripes.svg", 20, 5, 40, 10);
    f.commands = {stripes};
    draw(f, 1);
    EXPECT_EQ(purePixels(0, 40, 5), 40) << "exact raster at scale 1";
    draw(f, 2);
    // Each stripe is now 4 pixels wide with blended edges, so fewer than 70 of the 80 pixels stay
    // pure. The second draw at the same scale is what brings the new raster, so the two draws
    // can't be merged.
    EXPECT_LT(purePixels(0, 80, 10), 70) << "first frame at a new scale reuses the old raster";
    draw(f, 2);
    EXPECT_EQ(purePixels(0, 80, 10), 80) << "the scale held: rasterised afresh";
}

TEST_F(SdlRasterTest, APictureExpectedAheadIsExactInTheFirstFrameThatShowsItUntilTheSceneChanges) {
    DrawList f;
    f.commands = {image("pictures/stripes.svg", 20, 5, 40, 10)};
    draw(f, 1);
    // The size is in canvas pixels and the viewport supplies the scale: 40 x 10 at 2 asks for an
    // 80 x 20 raster.
    renderer_->expectPictures({{"pictures/stripes.svg", 40, 10}}, at(2));
    // Waits for the work ahead to finish; otherwise the next frame might come before the raster
    // and the result would depend on timing.
    renderer_->finishExpectedPictures();
    draw(f, 2);
    EXPECT_EQ(purePixels(0, 80, 10), 80) << "made ahead at the new scale";

    // What was expected for a scene that has come and gone is not kept for later.
    renderer_->expectPictures({{"pictures/stripes.svg", 40, 10}}, at(3));
    renderer_->finishExpectedPictures();
    // The raster for scale 3 is finished but never drawn, so it must go here. The next frame then
    // stretches an older one, and fewer than 105 of its 120 pixels are pure.
    renderer_->dropUnusedPictures();
    draw(f, 3);
    EXPECT_LT(purePixels(0, 120, 15), 105) << "forgotten: the old raster, scaled";
}

TEST_F(SdlRasterTest, OldSizesAreFreed) {
    DrawList f;
    // Twenty sizes, from 40 x 10 to 116 x 29. Each is drawn twice because, as with a new scale, a
    // size has to hold for a second frame before it is rasterised.
    for (int size = 10; size < 30; ++size) {
        f.commands = {image("pictures/stripes.svg", 50, 50, static_cast<float>(4 * size),
                            static_cast<float>(size))};
        draw(f, 1);
        draw(f, 1);
    }
    EXPECT_LE(renderer_->pictureRasters(), 4u) << "sizes of one picture are capped";
    // The lower bound guards against passing merely because nothing was rasterised or kept.
    EXPECT_GE(renderer_->pictureRasters(), 1u);
    f.commands.clear();
    // Nothing asks for a clean-up here, so the rasters have to be released by drawing frames that
    // don't use them; 400 is the most frames this may take.
    for (int i = 0; i < 400; ++i) draw(f, 1);
    EXPECT_EQ(renderer_->pictureRasters(), 0u) << "a picture no longer drawn is let go";
}

}  // namespace
}  // namespace engine
#endif  // JM_HAVE_SDL
