/*
 * Breaks text into lines that fit a width and paints them, stacked, onto one transparent surface.
 * Text is split at newlines first; a paragraph that is too wide is then cut at the last blank that
 * fits, or between characters when there is none. Measuring, wrapping and rendering must use the
 * same font at the same size, or lines that fitted no longer do.
 */
#include "platform/backend/sdl/sdl_text_lines.h"

#include <algorithm>

namespace engine {

namespace {

int widthOf(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &width, &height);
    return width;
}

// Byte offsets where each UTF-8 character starts, so a cut never splits one.
std::vector<std::size_t> characterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

bool isBreak(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

void wrapParagraph(TTF_Font* font, std::string rest, int wrapWidth, std::vector<std::string>& out) {
    while (!rest.empty()) {
        const std::vector<std::size_t> starts = characterStarts(rest);
        const std::size_t count = starts.size();
        auto prefix = [&](std::size_t n) { return n >= count ? rest : rest.substr(0, starts[n]); };
        // Widths grow with length, so the count that fits is found by halving.
        std::size_t fits = 0, lo = 1, hi = count;
        // Only a prefix narrower than wrapWidth fits; one exactly as wide does not. Starting lo at
        // 1 keeps the unsigned hi from going below 0.
        while (lo <= hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (widthOf(font, prefix(mid)) < wrapWidth) {
                fits = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (fits >= count) {
            out.push_back(rest);
            return;
        }
        // Taking at least one character shortens rest each round, so the loop ends even when a
        // single glyph is wider than wrapWidth.
        fits = std::max<std::size_t>(fits, 1);
        std::size_t cut = 0;
        // Looks back for the last blank that fits; index 0 is left out, since a cut there would
        // give an empty line. For "one two three" with 9 characters fitting, cut is 7: "one two"
        // goes out and "three" remains.
        for (std::size_t i = fits - 1; i > 0; --i) {
            if (isBreak(rest[starts[i]])) {
                cut = i;
                break;
            }
        }
        if (cut > 0) {
            out.push_back(rest.substr(0, starts[cut]));
            // Drops the blank itself, which is one byte for each character isBreak accepts;
            // further blanks stay at the start of the next line.
            rest = rest.substr(starts[cut] + 1);
        } else {
            out.push_back(prefix(fits));
            rest = rest.substr(starts[fits]);
        }
    }
}

}  // namespace

std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        std::string paragraph =
            text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // An empty paragraph must go to the other branch, as wrapParagraph would add no line for
        // it and the blank line would vanish.
        if (wrapWidth > 0 && !paragraph.empty())
            wrapParagraph(font, std::move(paragraph), wrapWidth, lines);
        else
            lines.push_back(std::move(paragraph));
        if (end == std::string::npos) return lines;
        from = end + 1;
    }
}

int widestTextLine(TTF_Font* font, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, widthOf(font, line));
    return widest;
}

// The caller frees the returned surface; null means that it or one of the lines could not be made.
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
            int x = 0;
            if (align == TextAlign::Center) x = (width - rendered->w) / 2;
            if (align == TextAlign::Right) x = width - rendered->w;
            // Copied as they are: lines never overlap, and blending would darken the edges.
            SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, rendered->w, rendered->h};
            SDL_BlitSurface(rendered, nullptr, out, &at);
            SDL_FreeSurface(rendered);
        }
        // Empty lines advance too, which keeps their gap in the picture.
        y += skip;
    }
    return out;
}

}  // namespace engine
