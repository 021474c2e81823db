#include "platform/sdl/sdl_text_lines.h"

#include <algorithm>

#include "platform/render/text_layout.h"
#include "platform/sdl/text_direction.h"

namespace engine {

namespace {

int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &width, &height);
    return width;
}

// Whether a line needs drawing stretch by stretch: the font shapes the whole line its own way,
// which serves any line that runs one way, the line's.
bool mixesDirections(const std::vector<DirectionRun>& runs, bool rightToLeft) {
    return runs.size() > 1 || (runs.size() == 1 && runs.front().rightToLeft != rightToLeft);
}

// Calls `each` with every stretch of a line from the left, the font set to run the stretch's
// way; the font runs the line's way again afterwards.
template <typename Each>
void forEachStretch(TTF_Font* font, const std::string& line, const std::vector<DirectionRun>& runs,
                    bool rightToLeft, Each each) {
    for (const DirectionRun& run : runs) {
        TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        each(line.substr(run.from, run.length));
    }
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

}  // namespace

int textLineWidth(TTF_Font* font, const std::string& line, bool rightToLeft) {
    const std::vector<DirectionRun> runs = visualRuns(line, rightToLeft);
    if (!rightToLeft && !mixesDirections(runs, false)) return widthOf(font, line);
    int width = 0;
    forEachStretch(font, line, runs, rightToLeft,
                   [&](const std::string& stretch) { width += widthOf(font, stretch); });
    return width;
}

SDL_Surface* renderTextLine(TTF_Font* font, const std::string& line, bool rightToLeft) {
    const SDL_Color white{255, 255, 255, 255};
    const std::vector<DirectionRun> runs = visualRuns(line, rightToLeft);
    if (!rightToLeft && !mixesDirections(runs, false))
        return TTF_RenderUTF8_Blended(font, line.c_str(), white);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(textLineWidth(font, line, rightToLeft), 1), std::max(TTF_FontHeight(font), 1),
        32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    int x = 0;
    forEachStretch(font, line, runs, rightToLeft, [&](const std::string& stretch) {
        const int width = widthOf(font, stretch);
        // A stretch of spaces alone has no ink to render.
        if (SDL_Surface* part = TTF_RenderUTF8_Blended(font, stretch.c_str(), white)) {
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, 0, part->w, part->h};
            SDL_BlitSurface(part, nullptr, out, &at);
            SDL_FreeSurface(part);
        }
        x += width;
    });
    return out;
}

TextMeasures fontMeasures(const std::function<TTF_Font*(int pixelSize)>& fontAt, bool rightToLeft) {
    return {.lineWidth =
                [fontAt, rightToLeft](const std::string& line, int px) {
                    TTF_Font* f = fontAt(px);
                    return line.empty() || !f ? 0 : textLineWidth(f, line, rightToLeft);
                },
            .lineHeight =
                [fontAt](int px) {
                    TTF_Font* f = fontAt(px);
                    return f ? TTF_FontLineSkip(f) : 0;
                },
            // The font library's lines already hold the ink left of them.
            .lineShift = nullptr,
            .ascent =
                [fontAt](int px) {
                    TTF_Font* f = fontAt(px);
                    return f ? TTF_FontAscent(f) : 0;
                }};
}

SDL_Surface* renderLaidOutText(TTF_Font* font, const LaidOutText& text, bool rightToLeft) {
    const int ascent = TTF_FontAscent(font);
    // A text of one line is the font library's own raster of it, which is a row or two taller
    // than the line where accents or vowel signs reach past it: a raster of the line's height
    // would cut them off.
    if (text.lines.size() == 1 && text.lines[0].x == 0 && text.lines[0].baseline == ascent &&
        !text.lines[0].text.empty())
        return renderTextLine(font, text.lines[0].text, rightToLeft);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, text.width, text.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (const TextLine& line : text.lines) {
        if (line.text.empty()) continue;
        SDL_Surface* rendered = renderTextLine(font, line.text, rightToLeft);
        if (!rendered) {
            SDL_FreeSurface(out);
            return nullptr;
        }
        // Copied as they are: lines never overlap, and blending would darken the edges.
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        SDL_Rect at{line.x, line.baseline - ascent, rendered->w, rendered->h};
        SDL_BlitSurface(rendered, nullptr, out, &at);
        SDL_FreeSurface(rendered);
    }
    return out;
}

}  // namespace engine
