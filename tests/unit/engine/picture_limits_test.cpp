/*
 * Checks which pictures are refused before drawing, and that the refusal says why. SVG text goes
 * through svgRefusal, a bitmap's first bytes and file size through bitmapRefusal, and files on
 * disk through pictureFileRefusal, which chooses by extension. An empty string means the picture
 * is accepted; otherwise the tables look for a telling part of the reason, so the rest of the
 * wording may change. The game's own pictures go through the same check, so a limit set too tight
 * for them fails here too.
 */
#include "platform/content/picture_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/unit/sdl/sdl_test_files.h"

namespace engine {
namespace {

// The body goes in as it is, without escaping, so a case can pass broken markup. Attributes use
// single quotes to keep the C++ strings readable.
std::string svg(const std::string& body, const std::string& size = "width='100' height='100'") {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + size + ">" + body + "</svg>";
}
std::string repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

TEST(PictureLimits, EveryOneOfOurPicturesIsDrawn) {
    const auto root = std::filesystem::path(JM_SOURCE_CONTENT_DIR) / "pictures";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // The comparison is exact, so only names ending in lower-case .svg are counted and checked
        // here.
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        EXPECT_EQ(pictureFileRefusal(entry.path()), "") << entry.path();
    }
    // Without a least count, a folder with no SVGs in it would pass, since the loop would check
    // nothing.
    EXPECT_GT(pictures, 300) << "the game's pictures were not found in " << root;
}

TEST(PictureLimits, SvgsThatAskTooMuchAreRefusedSayingWhy) {
    struct Case {
        const char* what;
        // An owned string, because many of the texts are put together by svg() and repeat() and
        // would not outlive a bare pointer.
        std::string text;
        const char* refusal;  // a part of the reason, or empty: drawn
    };
    // Left open on purpose: each case adds its own dash pattern and closes the tag. The line is
    // about 141 units long, so '14 14' goes round about 5 times while '0.0001' asks for over a
    // million dashes.
    const std::string line = "<path d='M0 0L100 100' stroke='#000' ";
    // Some cases rest on arithmetic. 200 curves of 50 units make 10,000 units, or 100,000 dashes
    // of .1. The arc's ends are 100 apart, so its radii of 0.001 and 1 both grow 50,000 times, to
    // 50 and 50,000, far taller than the picture. In the segment counts the opening M adds
    // nothing: 60,000 short lines give 60000, and the one good L before them gives 60001. Some
    // dashed paths name no stroke and are still refused, so dashes count even when no stroke is
    // set.
    const Case cases[] = {
        {"a straw's stripes", svg(line + "stroke-dasharray='14 14'/>"), ""},
        {"a plain picture without a size", "<svg><circle r='5'/></svg>", ""},
        {"stray slashes and unclosed tags", "<svg></><//></ g><g/><path d='M0 0L", ""},
        {"a pattern adding up to nothing draws the stroke whole",
         svg(line + "stroke-dasharray='0 0'/>"), ""},
        {"a tiny dash along a line", svg(line + "stroke-dasharray='0.0001'/>"), "dashes"},
        {"a tiny dash set on the group, drawn by its child",
         svg("<g stroke-dasharray='0.001 0.001'><circle r='40' stroke='#000'/></g>"), "dashes"},
        {"a tiny dash in a style attribute",
         svg("<path d='M0 0H100' style='stroke:#000;stroke-dasharray:0.001'/>"), "dashes"},
        {"a tiny dash in a style sheet",
         svg("<style>.d{stroke-dasharray:.001}</style><path class='d' d='M0 0H100'/>"), "dashes"},
        {"dashes squashed by a transform",
         svg("<g transform='scale(10 0.00001)'>" + line + "stroke-dasharray='1 1'/></g>"),
         "dashes"},
        {"dashes on a transform that flattens them to nothing",
         svg("<g transform='translate(5) scale(1 0)'>" + line + "stroke-dasharray='5'/></g>"),
         "dashes: unbounded"},
        {"dashes along a coordinate too large for a double",
         svg("<path d='M0 0L1e999 0' stroke-dasharray='5'/>"), "unbounded"},
        {"dashes along curves, each taking up where the last ended",
         svg("<path d='M0 0" + repeat("c0 0 0 0 50 0", 200) + "' stroke-dasharray='.1'/>"),
         "dashes"},
        {"an arc whose tiny radius grows to reach its end",
         svg("<path d='M0 50A0.001 1 0 0 1 100 50' stroke='#000'/>"), "outlines across"},
        {"outlines crossing the picture over and over",
         svg(repeat("<path d='M0 0L100 100' stroke='#000'/>", 1500)), "outlines across"},
        {"a tiny view box under a long outline",
         "<svg viewBox='0 0 1 1'><path d='M0 0h1000v1000'/></svg>", "outlines across"},
        {"too many segments", svg("<path d='M0 0" + repeat("l.001 0", 60'000) + "'/>"),
         "path segments: 60000"},
        {"segments counted on past letters and numbers that mean nothing",
         svg("<path d='M0 0 X 5 L1 2 -x Q" + repeat("l.001 0", 60'000) + "'/>"),
         "path segments: 60001"},
        {"points counted on past what is not a number",
         svg("<polyline points='0,0 x 1" + repeat(" 1,1", 60'000) + "'/>"), "path segments"},
        {"a value quoted after a stray word",
         svg("<path d=x'M0 0" + repeat("l.001 0", 60'000) + "'/>"), "path segments"},
        {"shapes after a '>' inside a comment are drawn",
         svg("<!-- a > " + repeat("<rect/>", 25'000) + " -->"), "shapes"},
        {"too many shapes", svg(repeat("<rect/>", 25'000)), "shapes"},
        {"groups nested too deep", svg(repeat("<g>", 40) + repeat("</g>", 40)), "nested"},
        {"a size past any screen", svg("", "width='1e9' height='10'"), "declared size"},
        {"a view box past any screen", "<svg viewBox='0 0 10 1e9'/>", "declared size"},
        {"a file too large", svg(std::string(5 * 1024 * 1024, ' ')), "bytes: "},
        {"a gradient of two stops",
         svg("<linearGradient id='g'><stop offset='0'/><stop "
             "offset='1'/></linearGradient><rect fill='url(#g)'/>"),
         ""},
        {"a gradient of a single stop",
         svg("<linearGradient id='g'><stop offset='0'/></linearGradient><rect fill='url(#g)'/>"),
         "single stop"},
        {"a second stop after its gradient closed still counts",
         svg("<radialGradient id='g'><stop/></radialGradient><stop/><rect fill='url(#g)'/>"), ""},
        {"a gradient under a transform that flattens it",
         svg("<g transform='scale(0 .56)'><ellipse rx='35' ry='31' fill='url(#g)'/></g>"),
         "flattens"},
        {"a gradient transform that flattens it",
         svg("<radialGradient id='g' gradientTransform='matrix(1 2 2 4 0 0)'/>"
             "<rect width='9' height='9' fill='url(#g)'/>"),
         "flattens"},
        {"a flattened shape without gradients draws nothing, harmlessly",
         svg("<rect transform='scale(0)' width='9' height='9'/>"), ""},
        {"a turn without its angle", svg("<rect transform='rotate()' width='9'/>"),
         "without its numbers"},
        {"a coordinate no float holds, in a picture without a size",
         "<svg><path d='M179.4,21e3872 L177.6,276 L44.5,272Z'/></svg>", "a number: unbounded"},
        {"a circle placed past any canvas", svg("<circle cx='-4e7' r='1'/>"), "a number"},
        {"an empty file", "", "no <svg>"},
        {"blank lines", "\n\n  \n", "no <svg>"},
        {"an svg only inside a comment", "<!-- <svg width='9'> -->", "no <svg>"},
        {"another kind of document", "<html><body/></html>", "no <svg>"},
    };
    for (const Case& c : cases) {
        const std::string refusal = svgRefusal(c.text);
        // An empty expectation needs its own exact check: find("") succeeds at position 0 in every
        // string, so the search below would pass even for a refused picture.
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "") << c.what;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos)
                << c.what << ": \"" << refusal << "\"";
    }
}

// The size in bytes is passed beside the header, so a huge file can be tried without building one.
TEST(PictureLimits, BitmapsAreJudgedByTheirHeader) {
    struct Case {
        const char* what;
        std::string head;
        std::uintmax_t bytes;
        const char* refusal;
    };
    // Side length and pixel count are separate limits: 8192 x 4096 (33,554,432 pixels) passes,
    // 8193 x 1 fails on its width, and 8192 x 8192 fails on the count alone. A PNG's height starts
    // at byte 20, so the header cut to 20 bytes still has its width but not its height. The JPEG
    // text needs its length of 11 spelled out, because it contains zero bytes that would otherwise
    // end it after the fourth.
    const Case cases[] = {
        {"a small PNG", sdltest::pngHeader(8, 8), 100, ""},
        {"as many pixels as allowed", sdltest::pngHeader(8192, 4096), 1000, ""},
        {"60000 x 60000 in a small file", sdltest::pngHeader(60000, 60000), 4'600'000,
         "60000 x 60000 pixels, over"},
        {"one pixel too wide", sdltest::pngHeader(8193, 1), 1000, "8193 x 1 pixels, over"},
        {"too many pixels though each side fits", sdltest::pngHeader(8192, 8192), 1000,
         "8192 x 8192"},
        {"no pixels", sdltest::pngHeader(0, 10), 100, "0 x 10"},
        {"a header cut short", sdltest::pngHeader(8, 8).substr(0, 20), 20, "without its header"},
        {"a file too large", sdltest::pngHeader(8, 8), 65 * 1024 * 1024, "bytes: "},
        {"a JPEG", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11), 5000, "not a PNG"},
        {"nothing", "", 0, "not a PNG"},
    };
    for (const Case& c : cases) {
        const std::string refusal = bitmapRefusal(c.head, c.bytes);
        // The empty case is compared exactly, for the same reason as in the SVG table.
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "") << c.what;
        else
            EXPECT_NE(refusal.find(c.refusal), std::string::npos)
                << c.what << ": \"" << refusal << "\"";
    }
}

// The upper-case names show that the extension is matched whatever its case: were .SVG not taken
// for an SVG, the reason could not speak of dashes.
TEST(PictureLimits, FilesAreJudgedAsTheKindTheirNameSays) {
    sdltest::TempContent files;
    // The filler after the header is not picture data; the answer has to come from the size the
    // header declares.
    files.write("pictures/huge.png", sdltest::pngHeader(60000, 60000) + std::string(4096, 'x'));
    files.write("pictures/tiny.PNG", sdltest::pngHeader(4, 4));
    files.write("pictures/dashed.SVG", svg("<path d='M0 0H99' stroke-dasharray='.0001'/>"));
    EXPECT_NE(pictureFileRefusal(files.root() / "pictures/huge.png").find("60000 x 60000"),
              std::string::npos);
    EXPECT_EQ(pictureFileRefusal(files.root() / "pictures/tiny.PNG"), "");
    EXPECT_NE(pictureFileRefusal(files.root() / "pictures/dashed.SVG").find("dashes"),
              std::string::npos);
    // A file that cannot be read is refused with a reason, not let through by an empty string.
    EXPECT_NE(pictureFileRefusal(files.root() / "pictures/absent.svg"), "");
}

}  // namespace
}  // namespace engine
