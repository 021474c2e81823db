/*
 * Keeps the fixed table of fruits and answers lookups over it by identifier or by piece name. The
 * lists are built on first use and live until the program ends, so the references and pointers
 * handed out stay valid.
 */
#include "game/scenes/selection/selection_fruits.h"

#include <stdexcept>

#include "game/state/general_script.h"

namespace game {

const std::vector<SelectionFruit>& selectionFruits() {
    static const std::vector<SelectionFruit> fruits{
        {"stawberry",
         {"stawberry1", "stawberry2", "stawberry3"},
         true,
         {"cherry", "banana", "mango", "grapes", "mulberry"}},
        {"mulberry",
         {"mulberry", "mulberry1", "mulberry2"},
         true,
         {"cherry", "banana", "mango", "grapes", "stawberry"}},
        {"grapes",
         {"graphes", "graphes1", "graphes2"},
         true,
         {"cherry", "banana", "mango", "mulberry", "stawberry"}},
        {"banana",
         {"banana", "banana1"},
         false,
         {"cherry", "grapes", "mango", "mulberry", "stawberry"}},
        {"cherry",
         {"cherry", "cherry1"},
         false,
         {"banana", "grapes", "mango", "mulberry", "stawberry"}},
        {"mango",
         {"mango", "mango1"},
         false,
         {"banana", "grapes", "cherry", "mulberry", "stawberry"}},
    };
    return fruits;
}

const SelectionFruit& selectionFruit(std::string_view identifier) {
    for (const auto& f : selectionFruits())
        if (f.identifier == identifier) return f;
    // Throws where fruitOfPiece returns null: an identifier comes from the table itself, while a
    // piece name may belong to some other object.
    throw std::logic_error("no selection fruit \"" + std::string(identifier) + "\"");
}

const SelectionFruit* fruitOfPiece(std::string_view piece) {
    for (const auto& f : selectionFruits())
        for (const auto& p : f.pieces)
            if (p == piece) return &f;
    return nullptr;
}

const std::vector<std::string>& selectionPieces() {
    // The order differs from the table's, with mango, cherry, banana at the end, so a new piece
    // has to be entered in both lists.
    static const std::vector<std::string> pieces{
        "stawberry1", "stawberry2", "stawberry3", "mulberry", "mulberry1",
        "mulberry2",  "graphes",    "graphes1",   "graphes2", "mango",
        "mango1",     "cherry",     "cherry1",    "banana",   "banana1"};
    return pieces;
}

// "mulberry1" gives "bowlmulberry1".
std::string bowlTargetOf(std::string_view piece) {
    return "bowl" + std::string(piece);
}

// Three fruits share each counter, which works because the first piece shuts out the other fruits.
ObservedField<int>& bowlCounterOf(GeneralScript& state, const SelectionFruit& fruit) {
    return fruit.threePieces ? state.stawberrycount : state.otheritemcount;
}

}  // namespace game
