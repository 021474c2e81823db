/*
 * Filters a keyboard event in two steps, repeats first and then keys the game has no use for, so a
 * caller gets nullopt for both and a KeyEvent for the rest.
 */
#include "platform/sdl/sdl_key_input.h"

namespace engine {

namespace {
std::optional<KeyEvent::Key> gameKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_SPACE:
            return KeyEvent::Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyEvent::Key::Enter;
        case SDLK_TAB:
            return KeyEvent::Key::Tab;
        case SDLK_ESCAPE:
            return KeyEvent::Key::Escape;
        case SDLK_LEFT:
            return KeyEvent::Key::Left;
        case SDLK_RIGHT:
            return KeyEvent::Key::Right;
        case SDLK_UP:
            return KeyEvent::Key::Up;
        case SDLK_DOWN:
            return KeyEvent::Key::Down;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<KeyEvent> translateKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return std::nullopt;
    const auto k = gameKey(key.keysym.sym);
    if (!k) return std::nullopt;
    // Releases come through too, with the second value false. KMOD_SHIFT covers the left and the
    // right Shift.
    return KeyEvent{*k, key.type == SDL_KEYDOWN, (key.keysym.mod & KMOD_SHIFT) != 0};
}

}  // namespace engine
