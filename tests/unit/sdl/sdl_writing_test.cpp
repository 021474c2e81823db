#ifdef JM_HAVE_SDL
// Texts in every script the game writes, drawn by the desktop with each language's own font:
// shaped, running their own way, and aligned from their own start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/sdl_offscreen_backend.h"
#include "platform/sdl/sdl_text_lines.h"

namespace engine {
namespace {

const Color kBackground{1, 1, 1, 1};

DrawCommand text(const std::string& s, float y, TextAlign align) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.text = s;
    d.centerX = 667, d.centerY = y, d.width = 1000, d.height = 100;
    d.fontSize = 60;
    d.color = {0, 0, 0, 1};
    d.align = align;
    return d;
}

class SdlWriting : public ::testing::Test {
  protected:
    SdlOffscreenBackend& backend() {
        SdlOffscreenBackend::Options o;
        o.width = 1334, o.height = 750;
        backend_ = std::make_unique<SdlOffscreenBackend>(
            AssetPaths({JM_BUILD_ASSET_DIR}), [this](const std::string& l) { log.push_back(l); },
            std::move(o));
        return *backend_;
    }
    std::vector<std::string> log;
    std::unique_ptr<SdlOffscreenBackend> backend_;
};

// The columns with ink in a band of rows, from the rendered frame.
struct Ink {
    int first = -1, last = -1;
};
Ink inkBetween(SdlOffscreenBackend& b, int top, int bottom) {
    Ink ink;
    for (int x = 0; x < 1334; ++x)
        for (int y = top; y < bottom; ++y)
            if (b.pixel(x, y).r < 128) {
                if (ink.first < 0) ink.first = x;
                ink.last = x;
                break;
            }
    return ink;
}

// The box runs from x 167 to 1167. An Arabic text set to start at the left starts at the
// right, as Arabic starts; a Japanese name in an Arabic frame keeps to the left; a Hebrew name
// is drawn from the right with its own font; no font is missing.
TEST_F(SdlWriting, EachTextStartsWhereItsLanguageStarts) {
    auto& b = backend();
    DrawList f;
    f.clear = kBackground;
    f.language = "ar";
    DrawCommand ja = text("日本語", 400, TextAlign::Left);
    ja.language = "ja";
    DrawCommand he = text("עברית", 550, TextAlign::Left);
    he.language = "he";
    f.commands = {text("العربية 10", 100, TextAlign::Left), text("العربية", 250, TextAlign::Right),
                  ja, he};
    b.present(f);
    const Ink arabic = inkBetween(b, 60, 140), arabicRight = inkBetween(b, 210, 290);
    const Ink japanese = inkBetween(b, 360, 440), hebrew = inkBetween(b, 510, 590);
    EXPECT_NEAR(arabic.last, 1167, 8) << "starts at the right";
    EXPECT_GT(arabic.first, 667);
    EXPECT_NEAR(arabicRight.first, 167, 8) << "set to end at the right, ends at the left";
    EXPECT_NEAR(japanese.first, 167, 12) << "a glyph's side bearing apart";
    EXPECT_NEAR(hebrew.last, 1167, 8);
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace

class SdlLineStretches : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_ = TTF_OpenFont(JM_BUILD_ASSET_DIR "/fonts/ar.ttf", 48);
        ASSERT_NE(font_, nullptr) << TTF_GetError();
        TTF_SetFontDirection(font_, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(font_, "Arab");
    }
    void TearDown() override {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
    }
    TTF_Font* font_ = nullptr;
};

// A number in an Arabic line reads left to right: the line's left end is the number as drawn
// on its own, not its digits reversed; and the letters are joined, narrower than apart.
TEST_F(SdlLineStretches, NumbersKeepTheirOrderAndLettersJoin) {
    SDL_Surface* line = renderTextLine(font_, "العربية 10", true);
    TTF_SetFontDirection(font_, TTF_DIRECTION_LTR);
    SDL_Surface* number = renderTextLine(font_, "10", false);
    TTF_SetFontDirection(font_, TTF_DIRECTION_RTL);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(number, nullptr);
    SDL_Surface* a = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* n = SDL_ConvertSurfaceFormat(number, SDL_PIXELFORMAT_ARGB8888, 0);
    int differing = 0, inked = 0;
    for (int y = 0; y < std::min(a->h, n->h); ++y)
        for (int x = 0; x < n->w; ++x) {
            const auto alpha = [&](SDL_Surface* s) {
                return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] >> 24;
            };
            inked += alpha(n) > 128;
            differing += (alpha(a) > 128) != (alpha(n) > 128);
        }
    EXPECT_GT(inked, 100);
    EXPECT_LT(differing, inked / 20) << "the digits at the line's left are \"10\"";
    for (SDL_Surface* s : {line, number, a, n}) SDL_FreeSurface(s);

    EXPECT_LT(textLineWidth(font_, "ععع", true), 3 * textLineWidth(font_, "ع", true) * 9 / 10)
        << "joined letters are narrower than three apart";
}

// How many pixels have ink in one of two white-on-transparent lines and not in the other, and
// how many have ink in the first; the lines' sizes must match.
struct InkDifference {
    int differing = 0, inked = 0;
};
InkDifference compareInk(SDL_Surface* first, SDL_Surface* second) {
    InkDifference d;
    SDL_Surface* a = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(a->w, b->w);
    EXPECT_EQ(a->h, b->h);
    for (int y = 0; y < std::min(a->h, b->h); ++y)
        for (int x = 0; x < std::min(a->w, b->w); ++x) {
            const auto ink = [&](SDL_Surface* s) {
                return (static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] >> 24) > 128;
            };
            d.inked += ink(a);
            d.differing += ink(a) != ink(b);
        }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return d;
}

// Brackets in a right-to-left stretch are drawn mirrored, so that "(10)" in an Arabic line
// still opens on the left of the number, as in an English one; and a line reads the same
// whichever its paragraph's direction when the algorithm orders both alike: an Arabic word and
// the number after it in an English paragraph are drawn as in an Arabic one, not shaped as one
// stretch that would reverse the digits.
TEST_F(SdlLineStretches, BracketsMirrorAndMixedLinesReadTheSameInEitherParagraph) {
    struct Case {
        const char* name;
        std::string line;
        bool rtl;
        std::string reference;
        bool referenceRtl;
    };
    const Case cases[] = {
        {"a bracket alone in an arabic line is mirrored", "(", true, ")", false},
        {"brackets round a number in an arabic line", "(10)", true, "(10)", false},
        {"an arabic word and a number in an english line", "العربية 10", false, "العربية 10", true},
    };
    // The game opens a font to run its paragraph's way.
    const auto render = [&](const std::string& text, bool rtl) {
        TTF_SetFontDirection(font_, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        return renderTextLine(font_, text, rtl);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* line = render(c.line, c.rtl);
        SDL_Surface* reference = render(c.reference, c.referenceRtl);
        ASSERT_NE(line, nullptr) << TTF_GetError();
        ASSERT_NE(reference, nullptr) << TTF_GetError();
        const InkDifference d = compareInk(line, reference);
        EXPECT_GT(d.inked, 20);
        EXPECT_EQ(d.differing, 0);
        SDL_FreeSurface(line);
        SDL_FreeSurface(reference);
    }
    TTF_SetFontDirection(font_, TTF_DIRECTION_RTL);
}

}  // namespace engine
#endif
