#pragma once
// Turns SDL key events into the game's keys: Space, Enter (either Enter key: a switch interface
// may send the keypad's), Tab with or without Shift, Esc and the arrows. Everything else, and
// the repeats of a key held down, is not the game's.
#include <SDL.h>

#include <optional>

#include "platform/backend/backend.h"

namespace engine {

std::optional<KeyEvent> translateKey(const SDL_KeyboardEvent& key);

}  // namespace engine
