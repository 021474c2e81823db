#pragma once
// The game-state record that carries the child's choices from scene to scene. One per run of
// the game, held by whoever runs it and lent to its world; never stored on the device; only a
// replay resets its two counters.
#include <optional>
#include <string>
#include <vector>

#include "game/state/observed_field.h"
#include "platform/scene/world.h"

namespace game {

struct GeneralScript {
    GeneralScript() = default;
    GeneralScript(const GeneralScript&) = delete;
    GeneralScript& operator=(const GeneralScript&) = delete;

    // Hears every change of a field (the run's trace).
    FieldObserver observer;

    // No value until the first selection scene starts.
    ObservedField<std::optional<std::string>> level{observer, "level", std::nullopt};
    ObservedField<std::string> selecteditem{observer, "selecteditem", ""};
    ObservedField<int> stawberrycount{observer, "stawberrycount", 0};
    ObservedField<int> otheritemcount{observer, "otheritemcount", 0};
    ObservedField<std::string> glass{observer, "glass", ""};
    ObservedField<std::string> toppingitem{observer, "toppingitem", ""};
    ObservedField<std::string> Startdrink{observer, "Startdrink", ""};

    std::vector<std::string> fieldNames() const;
    // Text access for the command line (--set, expect-state); false for an unknown field or
    // a value of the wrong kind.
    bool setFromText(const std::string& field, const std::string& value);
    std::optional<nlohmann::json> valueOf(const std::string& field) const;
};

// The record of the run this world belongs to.
GeneralScript& gameState(const engine::World& world);

}  // namespace game
