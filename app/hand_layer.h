#pragma once
// Puts the helping hand over every scene of a run (unless `--no-hand`): it hears of every
// pointer event before the game and the advert do, takes none of them, and draws last.
#include <functional>
#include <optional>

#include "app/runner.h"
#include "game/guide/next_move.h"

namespace app {

// What lies over the game at the moment, asked once a frame.
struct HandView {
    bool allowed = true;   // the grown-ups' corner has the hand on
    bool covered = false;  // a grown-ups' card covers the game
    // An interstitial covers it: the only move left is its close button, here.
    std::optional<engine::Vec2> advertClose;
    // A keyboard player's highlight is on this move: the hand shows it, not the first choice.
    std::optional<game::guide::Move> keyboardMove;
};

void attachHand(AppConfig& config, std::function<HandView()> view);

}  // namespace app
