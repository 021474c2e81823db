#pragma once
// The game-state record that carries the child's choices from scene to scene. One copy for
// the whole run; never stored on the device; only a replay resets its two counters.
#include <optional>
#include <string>
#include <vector>

#include "game/flow/observed_field.h"

namespace game {

struct GeneralScript {
    // No value until the first selection scene starts.
    static inline ObservedField<std::optional<std::string>> level{"level", std::nullopt};
    static inline ObservedField<std::string> selecteditem{"selecteditem", ""};
    static inline ObservedField<int> stawberrycount{"stawberrycount", 0};
    static inline ObservedField<int> otheritemcount{"otheritemcount", 0};
    static inline ObservedField<std::string> glass{"glass", ""};
    static inline ObservedField<std::string> toppingitem{"toppingitem", ""};
    static inline ObservedField<std::string> Startdrink{"Startdrink", ""};

    // Back to the values of a fresh start (tests run many games in one process).
    static void resetForTests();
    static std::vector<std::string> fieldNames();
    // Text access for the command line (--set, expect-state); false for an unknown field or
    // a value of the wrong kind.
    static bool setFromText(const std::string& field, const std::string& value);
    static std::optional<nlohmann::json> valueOf(const std::string& field);
};

}  // namespace game
