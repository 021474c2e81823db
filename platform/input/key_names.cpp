/*
 * Translates keys to names and back through one table, so that both directions agree; a new key
 * needs a row there and a larger array size.
 */
#include <array>
#include <utility>

#include "platform/input/key_event.h"

namespace engine {

namespace {
using Key = KeyEvent::Key;
constexpr std::array<std::pair<Key, const char*>, 8> kNames{{{Key::Space, "space"},
                                                             {Key::Enter, "enter"},
                                                             {Key::Tab, "tab"},
                                                             {Key::Escape, "escape"},
                                                             {Key::Left, "left"},
                                                             {Key::Right, "right"},
                                                             {Key::Up, "up"},
                                                             {Key::Down, "down"}}};
}  // namespace

const char* keyName(Key key) {
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    // A value without a row gets a real name rather than null.
    return "space";
}

// The match is exact, upper and lower case included; on false, out keeps its old value.
bool keyFromName(std::string_view name, Key& out) {
    for (const auto& [k, known] : kNames)
        if (name == known) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace engine
