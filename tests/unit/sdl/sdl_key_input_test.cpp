#ifdef JM_HAVE_SDL
// SDL's key events become the game's few keys: what a switch interface and keyboard play send.
#include "platform/sdl/sdl_key_input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Key = KeyEvent::Key;

SDL_KeyboardEvent keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    e.repeat = repeat;
    return e;
}

TEST(SdlKeyInput, TheGamesKeysComeThroughAndNothingElse) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<Key> key;
        bool shift;
    };
    const Case cases[] = {
        {SDLK_SPACE, KMOD_NONE, Key::Space, false},
        {SDLK_RETURN, KMOD_NONE, Key::Enter, false},
        {SDLK_KP_ENTER, KMOD_NONE, Key::Enter, false},  // what some switch boxes send
        {SDLK_TAB, KMOD_LSHIFT, Key::Tab, true},        // back
        {SDLK_ESCAPE, KMOD_NONE, Key::Escape, false},
        {SDLK_LEFT, KMOD_NONE, Key::Left, false},
        {SDLK_DOWN, KMOD_NONE, Key::Down, false},
        {SDLK_F11, KMOD_NONE, std::nullopt, false},  // the window's own
        {SDLK_a, KMOD_NONE, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        const auto down = translateKey(keyEvent(SDL_KEYDOWN, c.sym, c.mod));
        ASSERT_EQ(down.has_value(), c.key.has_value());
        if (!down) continue;
        EXPECT_EQ(down->key, *c.key);
        EXPECT_TRUE(down->down);
        EXPECT_EQ(down->shift, c.shift);
        const auto up = translateKey(keyEvent(SDL_KEYUP, c.sym, c.mod));
        ASSERT_TRUE(up);
        EXPECT_FALSE(up->down);
    }
}

// A switch held down a little long is still one press.
TEST(SdlKeyInput, RepeatsOfAKeyHeldDownAreNotNewPresses) {
    EXPECT_FALSE(translateKey(keyEvent(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1)));
}

}  // namespace
}  // namespace engine
#endif
