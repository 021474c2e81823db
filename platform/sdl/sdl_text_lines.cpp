#include "platform/sdl/sdl_text_lines.h"

#include <algorithm>

#include "platform/render/text_layout.h"

namespace engine {

namespace {

int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &width, &height);
    return width;
}

}  // namespace

std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    return breakTextLines(text, wrapWidth,
                          [font](const std::string& line) { return widthOf(font, line); });
}

int widestTextLine(TTF_Font* font, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, widthOf(font, line));
    return widest;
}

SDL_Surface* renderTextLines(TTF_Font* font, const std::vector<std::string>& lines, int width,
                             TextAlign align) {
    const int skip = TTF_FontLineSkip(font);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(skip * static_cast<int>(lines.size()), 1), 32,
        SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), white);
            if (!rendered) {
                SDL_FreeSurface(out);
                return nullptr;
            }
            const int x = lineOffset(width, rendered->w, align);
            // Copied as they are: lines never overlap, and blending would darken the edges.
            SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, rendered->w, rendered->h};
            SDL_BlitSurface(rendered, nullptr, out, &at);
            SDL_FreeSurface(rendered);
        }
        y += skip;
    }
    return out;
}

}  // namespace engine
