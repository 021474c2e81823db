// Texts of several lines on the desktop: where the lines break and where each one sits.
#ifdef JM_HAVE_SDL
#include "platform/sdl/sdl_text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
constexpr const char* kPrivacy =
    "This game is made for young children.\n"
    "Before your child plays, would you like to read our privacy policy?";

struct Ink {
    int left = -1, right = -1;  // first and last column with ink, -1 for none
};

// The columns with ink in one line's band of a white-on-transparent surface.
Ink inkOfLine(SDL_Surface* s, int line, int lineHeight) {
    Ink ink;
    for (int y = line * lineHeight; y < std::min((line + 1) * lineHeight, s->h); ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) < 64) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

SDL_Surface* argb(SDL_Surface* s) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

class TextLines : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no " << kFont;
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
    TTF_Font* font(int size) {
        auto& f = fonts_[size];
        if (!f) f = TTF_OpenFont(kFont, size);
        EXPECT_NE(f, nullptr) << TTF_GetError();
        return f;
    }
    // `text` laid out in a box `wrap` wide and as tall as it needs, as the game lays it out.
    engine::LaidOutText layOut(const std::string& text, int size, int wrap,
                               engine::TextAlign align) {
        return engine::layOutText(text, size, wrap, 0, align,
                                  engine::fontMeasures([this](int px) { return font(px); }, false));
    }
    std::map<int, TTF_Font*> fonts_;
};

// A centred line broken at a space sits in the middle of its box, as the browser draws it;
// left and right lines keep to their edge.
TEST_F(TextLines, EachLineSitsByItsVisibleWidth) {
    struct Case {
        int size, wrap;
        engine::TextAlign align;
    };
    for (const Case c :
         {Case{36, 740, engine::TextAlign::Center}, Case{24, 300, engine::TextAlign::Center},
          Case{36, 740, engine::TextAlign::Right}, Case{36, 740, engine::TextAlign::Left}}) {
        TTF_Font* f = font(c.size);
        const engine::LaidOutText laid = layOut(kPrivacy, c.size, c.wrap, c.align);
        ASSERT_EQ(laid.pixelSize, c.size);
        ASSERT_GE(laid.lines.size(), 3u);
        SDL_Surface* s = argb(engine::renderLaidOutText(f, laid, false));
        ASSERT_NE(s, nullptr);
        for (std::size_t i = 0; i < laid.lines.size(); ++i) {
            const std::string& line = laid.lines[i].text;
            SCOPED_TRACE("size " + std::to_string(c.size) + ", line \"" + line + "\"");
            EXPECT_NE(line.back(), ' ');
            const Ink ink = inkOfLine(s, static_cast<int>(i), TTF_FontLineSkip(f));
            ASSERT_GE(ink.left, 0);
            const int leftMargin = ink.left, rightMargin = s->w - 1 - ink.right;
            // Side bearings of the first and last letters differ by a pixel or two; a kept
            // space (13 pixels at 36) is far more.
            int off = leftMargin;  // how far the line is from where its alignment puts it
            if (c.align == engine::TextAlign::Center) off = std::abs(leftMargin - rightMargin);
            if (c.align == engine::TextAlign::Right) off = rightMargin;
            EXPECT_LE(off, 3);
        }
        SDL_FreeSurface(s);
    }
}

// In boxes wider than any word, the lines break where SDL_ttf's own wrapping breaks them, so
// moving the desktop to our own layout moved no word: left-aligned, both give the same pixels.
// (Where a word must be cut, or a letter takes more than one byte, SDL_ttf breaks differently
// from the browser; there both builds now follow the browser's rule.)
TEST_F(TextLines, BreaksWhereTheFontLibraryBreaks) {
    const char* texts[] = {
        "Before your child plays, would you like to read our privacy policy?",
        "Pick a fruit and drag it into the bowl to make a tasty juice",
        "Hello, grown-ups! This game is made for young children",
        "one  two   three four five six seven eight nine ten",
    };
    for (const char* text : texts) {
        for (int size : {24, 48}) {
            for (int wrap : {300, 500, 740}) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(size) + " in " +
                             std::to_string(wrap));
                TTF_Font* f = font(size);
                // A text that fits its box is never wrapped.
                if (engine::textLineWidth(f, text, false) <= wrap) continue;
                TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_LEFT);
                SDL_Surface* theirs = argb(TTF_RenderUTF8_Blended_Wrapped(
                    f, text, SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap)));
                SDL_Surface* ours = argb(engine::renderLaidOutText(
                    f, layOut(text, size, wrap, engine::TextAlign::Left), false));
                ASSERT_NE(theirs, nullptr);
                ASSERT_NE(ours, nullptr);
                ASSERT_EQ(ours->w, theirs->w);
                ASSERT_EQ(ours->h, theirs->h);
                int differing = 0;
                for (int y = 0; y < ours->h; ++y)
                    for (int x = 0; x < ours->w; ++x) {
                        auto px = [&](SDL_Surface* s) {
                            return reinterpret_cast<const Uint32*>(
                                       static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >>
                                   24;
                        };
                        differing += px(ours) != px(theirs);
                    }
                EXPECT_EQ(differing, 0);
                SDL_FreeSurface(theirs);
                SDL_FreeSurface(ours);
            }
        }
    }
}

}  // namespace
#endif
