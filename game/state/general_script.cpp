/*
 * Gives access to the state record's fields by name, with values set from text and read as JSON.
 * Writes go through each field's own assignment, so the observer hears a change made here just as
 * it hears one from the game's code.
 */
#include "game/state/general_script.h"

#include <charconv>

namespace game {

GeneralScript& gameState(const engine::World& world) {
    return world.borrowed<GeneralScript>();
}

std::vector<std::string> GeneralScript::fieldNames() const {
    return {level.name(), selecteditem.name(), stawberrycount.name(), otheritemcount.name(),
            glass.name(), toppingitem.name(),  Startdrink.name()};
}

namespace {
// The whole text must be a number: "12" passes, while "", "12a", "+5" and a number too big for int
// fail.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

bool GeneralScript::setFromText(const std::string& field, const std::string& value) {
    if (field == level.name()) {
        // Empty text clears the level to no value rather than storing an empty string.
        level = value.empty() ? std::nullopt : std::optional<std::string>(value);
        return true;
    }
    for (auto* f : {&selecteditem, &glass, &toppingitem, &Startdrink}) {
        if (field == f->name()) {
            *f = value;
            return true;
        }
    }
    for (auto* f : {&stawberrycount, &otheritemcount}) {
        if (field == f->name()) {
            int n = 0;
            // Refused before the assignment, so the count keeps its old value.
            if (!parseInt(value, n)) return false;
            *f = n;
            return true;
        }
    }
    return false;
}

std::optional<nlohmann::json> GeneralScript::valueOf(const std::string& field) const {
    if (field == level.name()) return level.json();
    for (auto* f : {&selecteditem, &glass, &toppingitem, &Startdrink})
        if (field == f->name()) return f->json();
    for (auto* f : {&stawberrycount, &otheritemcount})
        if (field == f->name()) return f->json();
    return std::nullopt;
}

}  // namespace game
