#pragma once
// The six fruits of the selection scene, their pieces as the scene names them, and which
// counter of the game-state record each fruit fills. The drag rules and the controller walk
// these lists in the orders the game depends on.
#include <string>
#include <string_view>
#include <vector>

#include "game/state/general_script.h"

namespace game {

struct SelectionFruit {
    std::string identifier;           // the value `selecteditem` takes
    std::vector<std::string> pieces;  // the draggable pieces on the table
    bool threePieces;                 // counted in stawberrycount, else in otheritemcount
    // The other fruits, in the order they are made inert when this fruit is chosen.
    std::vector<std::string> othersInOrder;
};

// Strawberry, mulberry, grapes, banana, cherry, mango: the order the release rule walks them.
const std::vector<SelectionFruit>& selectionFruits();
const SelectionFruit& selectionFruit(std::string_view identifier);
// The fruit a piece belongs to; null for a name that is no piece.
const SelectionFruit* fruitOfPiece(std::string_view piece);
// All fifteen pieces in the order the press and release rules switch their hint motions.
const std::vector<std::string>& selectionPieces();
// The drop target in the bowl that belongs to a piece.
std::string bowlTargetOf(std::string_view piece);
// The counter of the game-state record that this fruit's pieces fill.
ObservedField<int>& bowlCounterOf(GeneralScript& state, const SelectionFruit& fruit);

}  // namespace game
