#pragma once
// Texts drawn by the font library where the drawing plan's layout puts their lines, as the
// page's canvas draws them: SDL_ttf's own wrapped renderer kept the space a line was broken at
// as part of the line, so a centred line sat half a space to the left of the middle.
#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/render/text_layout.h"

namespace engine {

// How the font library measures lines of a font at each em size, for laying texts out.
TextMeasures fontMeasures(const std::function<TTF_Font*(int pixelSize)>& fontAt, bool rightToLeft);

// A text laid out by the drawing plan's rule, in white: every line where the layout puts it.
// Null when a line cannot be rendered (TTF_GetError says why).
SDL_Surface* renderLaidOutText(TTF_Font* font, const LaidOutText& text, bool rightToLeft);

// One line in white, and its width, as renderLaidOutText draws each. `rightToLeft` is the
// paragraph's direction (a font set to run right to left); a line that mixes directions is
// shaped stretch by stretch, the numbers and Latin words of an Arabic line left to right, an
// Arabic word in an English line right to left.
SDL_Surface* renderTextLine(TTF_Font* font, const std::string& line, bool rightToLeft);
int textLineWidth(TTF_Font* font, const std::string& line, bool rightToLeft);

}  // namespace engine
