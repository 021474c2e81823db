#pragma once
// What the juice scene knows about each fruit: which pictures lie in the jug, which pictures
// become its juice, and what pours into the glass. Rows are tried in the game's fruit order
// and the first that matches `selecteditem` counts.
#include <span>
#include <string_view>

namespace game::juice {

struct BlendRow {
    std::string_view fruit;
    std::span<const std::string_view> pieces;  // in the order they fade
    std::string_view test;                     // the piece whose alpha says fade or remove
    std::string_view juice1, juice2;           // faded in together, then shaken in turn
};

struct PourRow {
    std::string_view fruit;
    std::string_view jugJuice;   // the juice in the pouring jug
    std::string_view particles;  // the stream from the jug into the glass
    std::string_view glassJuice;
};

// Null when `fruit` is none of the six identifiers.
const BlendRow* blendRow(std::string_view fruit);
const PourRow* pourRow(std::string_view fruit);

}  // namespace game::juice
