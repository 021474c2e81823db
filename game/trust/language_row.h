#pragma once
// The corner's language row: the language shown, named in itself ("Deutsch", "日本語"); a tap
// opens the card of every language (language_card.h), where one more tap chooses.
#include <functional>

#include "game/trust/corner.h"

namespace game::trust {

// The row's words, "Language" in English, which head the card too.
const char* languageWords();

CornerRow languageCornerRow(std::function<void()> openLanguages);

}  // namespace game::trust
