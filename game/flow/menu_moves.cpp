#include "game/flow/menu_entry.h"
#include "game/guide/scene_moves.h"
#include "game/state/stage_names.h"

namespace game {

namespace {

// A first run asks the privacy question before anything else; the answer is a grown-up's.
void menuMoves(const engine::World&, const guide::Choices&, guide::Candidates& out) {
    guide::Candidate answer = guide::tap("privacyno");
    answer.move.forGrownUps = true;
    out.push_back(std::move(answer));
    out.push_back(guide::tap("play"));
}

}  // namespace

SceneEntry menuSceneEntry() {
    SceneEntry entry;
    entry.name = scenes::kMainMenu;
    entry.moves = menuMoves;
    return entry;
}

}  // namespace game
