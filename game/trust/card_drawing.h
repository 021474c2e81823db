#pragma once
// How the grown-ups' cards are drawn over the game: the screen dimmed behind them, their
// pictures and their words in the game's dark-brown ink.
#include <string>

#include "platform/backend/draw_list.h"

namespace game::trust::card {

inline const engine::Color kInk{0.29f, 0.17f, 0.1f, 1};
inline const engine::Color kWhite{1, 1, 1, 1};

// Whether the language shown runs from the right: the cards are then laid out in mirror image,
// each row's words starting at the right and its control at the left.
bool mirrored();

void dimScreen(engine::DrawList& list);
void picture(engine::DrawList& list, float x, float y, float w, float h, const char* file);
void words(engine::DrawList& list, float x, float y, float w, float h, const std::string& text,
           float size, engine::TextAlign align = engine::TextAlign::Center,
           engine::Color colour = kInk);

}  // namespace game::trust::card
