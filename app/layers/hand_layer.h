#pragma once
// The helping hand over every scene of a run (unless `--no-hand`): it hears of every pointer
// event before the game and the adverts do, takes none of them, and draws over the adverts and
// the switch's highlight.
#include <functional>
#include <memory>
#include <optional>

#include "app/seams/run_layer.h"
#include "game/guide/hand.h"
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

class HandLayer : public RunLayer {
  public:
    explicit HandLayer(std::function<HandView()> view) : view_(std::move(view)) {}

    void worldReady(engine::World& world, const Options& options) override;
    void pointer(engine::World& world, std::vector<engine::PointerEvent>& events) override;
    void draw(engine::DrawList& list) override;
    std::vector<engine::PictureUse> pictures() const override;
    void shutdown() override { hand_.reset(); }

  private:
    std::function<HandView()> view_;
    std::unique_ptr<game::guide::Hand> hand_;
};

}  // namespace app
