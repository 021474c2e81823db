#pragma once
// What a backend reports of the keyboard (or a switch interface, which speaks as one).
#include <string_view>

namespace engine {

// The few keys the game answers to: what a switch interface sends (Space, Enter) and what
// keyboard play moves with. A key held down repeats nothing: one press, one event pair.
struct KeyEvent {
    enum class Key { Space, Enter, Tab, Escape, Left, Right, Up, Down };
    Key key = Key::Space;
    bool down = true;    // false: released
    bool shift = false;  // Shift+Tab goes back
};
// The names scripts and the page use: "space", "enter", "tab", "escape", "left", "right",
// "up", "down".
const char* keyName(KeyEvent::Key key);
bool keyFromName(std::string_view name, KeyEvent::Key& out);

}  // namespace engine
