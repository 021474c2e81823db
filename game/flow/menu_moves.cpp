#include "game/guide/scene_moves.h"

namespace game::guide {

// A first run asks the privacy question before anything else; the answer is a grown-up's.
void menuMoves(const engine::World&, const Choices&, Candidates& out) {
    Candidate answer = tap("privacyno");
    answer.move.forGrownUps = true;
    out.push_back(std::move(answer));
    out.push_back(tap("play"));
}

}  // namespace game::guide
