#ifdef JM_HAVE_SDL
// Damaged and hostile pictures drawn by the real renderer beside good ones: each is skipped
// with one message, draws nothing, and the frame with everything else still comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_offscreen_backend.h"
#include "tests/unit/sdl/sdl_test_files.h"

namespace engine {
namespace {

DrawCommand picture(const std::string& name, float x, float y) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Image;
    d.picture = name;
    d.centerX = x, d.centerY = y, d.width = 120, d.height = 120;
    return d;
}

bool isBackground(SDL_Color c) {
    return std::abs(c.r - 51) <= 3 && std::abs(c.g - 102) <= 3 && std::abs(c.b - 153) <= 3;
}

TEST(SdlPictureLimits, PicturesPastSaneLimitsAreSkippedOnceAndTheFrameGoesOn) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* reason;
    };
    const std::string open = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>";
    std::string crossings = open;
    for (int i = 0; i < 1500; ++i) crossings += "<path d='M0 0L100 100' stroke='#000'/>";
    const Case cases[] = {
        // Every dash is a stroke of its own: this one line would be 700,000 of them.
        {"pictures/dashed.svg",
         open +
             "<path d='M0 0L100 100' fill='none' stroke='#000' stroke-dasharray='0.0001'/></svg>",
         "dashes"},
        {"pictures/crossings.svg", crossings + "</svg>", "outlines across"},
        // A decoder would ask for 14.4 GB before it found the data missing.
        {"pictures/huge.png", sdltest::pngHeader(60000, 60000) + std::string(1000, '\0'),
         "60000 x 60000 pixels"},
        // The rasteriser reads past the end of this gradient, and sometimes off its memory.
        {"pictures/one-stop.svg",
         open + "<linearGradient id='g'><stop offset='0' stop-color='#f00'/></linearGradient>" +
             "<rect width='100' height='100' fill='url(#g)'/></svg>",
         "single stop"},
        {"pictures/empty.svg", "", "no <svg> element"},
    };
    sdltest::TempContent files;
    files.solidSvg("pictures/red.svg", "#ff0000");
    files.solidSvg("pictures/green.svg", "#00ff00");
    for (const Case& c : cases) files.write(c.file, c.bytes);

    std::vector<std::string> log;
    SdlOffscreenBackend backend(AssetPaths({files.root()}),
                                [&](const std::string& line) { log.push_back(line); });
    DrawList frame;
    frame.clear = {0.2f, 0.4f, 0.6f, 1};
    float x = 100;
    for (const Case& c : cases) frame.commands.push_back(picture(c.file, x += 150, 200));
    frame.commands.push_back(picture("pictures/red.svg", 300, 500));
    frame.commands.push_back(picture("pictures/green.svg", 600, 500));
    for (int i = 0; i < 3; ++i) backend.present(frame);

    x = 100;
    for (const Case& c : cases) {
        EXPECT_TRUE(isBackground(backend.pixel(static_cast<int>(x += 150), 200))) << c.file;
        std::vector<std::string> lines;
        for (const auto& line : log)
            if (line.find(c.file) != std::string::npos) lines.push_back(line);
        EXPECT_EQ(lines.size(), 1u) << c.file;
        if (lines.empty()) continue;
        EXPECT_NE(lines[0].find("skipped"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
    const SDL_Color red = backend.pixel(300, 500), green = backend.pixel(600, 500);
    EXPECT_TRUE(red.r > 250 && red.g < 5) << "good pictures beside them are drawn";
    EXPECT_TRUE(green.g > 250 && green.r < 5) << "good pictures beside them are drawn";
}

}  // namespace
}  // namespace engine
#endif  // JM_HAVE_SDL
