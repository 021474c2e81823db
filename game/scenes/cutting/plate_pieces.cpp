#include "game/scenes/cutting/plate_pieces.h"

namespace game::cutting {

namespace {

// The mango and the grapes have one piece each, whose slot stays armed throughout; the banana's
// slots are armed only while a piece is held but keep taking contacts once filled.
constexpr PlatePiece kPlatePieces[] = {
    {"stawberry", "stawbery1", "platestawberry1", true, true},
    {"stawberry", "stawbery2", "platestawberry2", true, true},
    {"stawberry", "stawbery3", "platestawberry3", true, true},
    {"cherry", "Cherry7", "platecherry7", true, true},
    {"cherry", "Cherry6", "platecherry6", true, true},
    {"cherry", "Cherry5", "platecherry5", true, true},
    {"cherry", "Cherry1", "platecherry1", true, true},
    {"cherry", "Cherry2", "platecherry2", true, true},
    {"cherry", "Cherry3", "platecherry3", true, true},
    {"banana", "Banana1", "platebanana1", true, false},
    {"banana", "Banana2", "platebanana2", true, false},
    {"banana", "Banana3", "platebanana3", true, false},
    {"mango", "kmango8", "platemango", false, false},
    {"grapes", "Grape", "plategrapes", false, false},
    {"mulberry", "mulberry1", "platemulberry1", true, true},
    {"mulberry", "mulberry2", "platemulberry2", true, true},
    {"mulberry", "mulberry3", "platemulberry3", true, true},
};

}  // namespace

std::span<const PlatePiece> platePieces() {
    return kPlatePieces;
}

const PlatePiece* platePiece(std::string_view piece) {
    for (const PlatePiece& entry : kPlatePieces)
        if (entry.piece == piece) return &entry;
    return nullptr;
}

std::string_view nextOnThePlate(const PlatePiece& piece) {
    const PlatePiece* next = &piece + 1;
    if (next == std::end(kPlatePieces) || next->fruit != piece.fruit) return {};
    return next->piece;
}

}  // namespace game::cutting
