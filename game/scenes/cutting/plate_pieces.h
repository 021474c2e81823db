#pragma once
// Where each cut piece goes on the plate: the cutting scene's one table of them, which its drop
// rules, its drag rules and the guide's moves read alike. Each fruit's pieces stand in the order
// the plate takes them.
#include <span>
#include <string_view>

namespace game::cutting {

struct PlatePiece {
    std::string_view fruit;  // the state record's identifier
    std::string_view piece;
    std::string_view slot;
    bool armedWhileHeld;    // the slot takes contacts only while the piece is held
    bool closesWhenFilled;  // the slot takes no more contacts once its piece is in
};

std::span<const PlatePiece> platePieces();
// The entry of that piece, or null.
const PlatePiece* platePiece(std::string_view piece);
// The piece the plate takes after this one, or empty after the fruit's last.
std::string_view nextOnThePlate(const PlatePiece& piece);

}  // namespace game::cutting
