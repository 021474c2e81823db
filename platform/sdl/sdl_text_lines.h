#pragma once
// Texts of more than one line, broken and placed by us rather than by SDL_ttf: its wrapped
// renderer keeps the space a line was broken at as part of the line, so a centred line sat half
// a space to the left of the middle (and of where the browser build puts it).
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/backend/draw_list.h"

namespace engine {

// The lines of `text`: broken at each '\n' and, when wrapWidth > 0, greedily at the last space
// that keeps a line narrower than wrapWidth (that space belongs to neither line); a word with no
// space before it in the box is cut where the box ends.
std::vector<std::string> wrapTextLines(TTF_Font* font, const std::string& text, int wrapWidth);

// The lines in white, one font line apart, aligned inside `width` pixels by their visible
// width. Null when a line cannot be rendered (TTF_GetError says why). Right-to-left lines
// (a font set to run right to left) are shaped stretch by stretch, numbers and Latin words in
// them left to right.
SDL_Surface* renderTextLines(TTF_Font* font, const std::vector<std::string>& lines, int width,
                             TextAlign align, bool rightToLeft = false);

// One line in white, and its width, as renderTextLines draws each.
SDL_Surface* renderTextLine(TTF_Font* font, const std::string& line, bool rightToLeft);
int textLineWidth(TTF_Font* font, const std::string& line, bool rightToLeft);

// How wide the widest line is, in pixels.
int widestTextLine(TTF_Font* font, const std::vector<std::string>& lines);

}  // namespace engine
