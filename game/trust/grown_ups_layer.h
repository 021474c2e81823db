#pragma once
// The grown-ups' gate and corner of one run, over the whole game: the world reaches them as its
// GrownUps seam, the run hands them the pointer before anything else hears it, and they draw on
// top of the scene and the adverts.
#include <cstdint>
#include <memory>

#include "game/trust/corner.h"
#include "game/trust/gate.h"
#include "game/trust/language_card.h"
#include "game/trust/play_settings.h"
#include "platform/device/grown_ups.h"

namespace engine {
class World;
}

namespace game::trust {

class GrownUpsLayer : public engine::GrownUps {
  public:
    // `settings` outlives the layer; `seed` chooses the gate's questions and `clock` times its
    // rests (both fixed in headless runs, so their traces repeat).
    GrownUpsLayer(engine::World& world, PlaySettings& settings, std::uint32_t seed,
                  Gate::Clock clock = nullptr);

    void ask(const std::string& forWhat, std::function<void()> passed) override;
    void openCorner() override;

    // Whether the screen shows the last frame drawn (a page may still show one before it).
    void screenShows(bool lastFrame) { languages_.screenShows(lastFrame); }
    void beforeFrame(std::vector<engine::PointerEvent>& events);
    void draw(engine::DrawList& list) const;
    static std::vector<engine::PictureUse> pictures();
    // The gate, the corner or its card of languages covers the game.
    bool covering() const { return gate_.showing() || corner_.showing() || languages_.showing(); }

    const Gate& gate() const { return gate_; }
    const Corner& corner() const { return corner_; }
    const LanguageCard& languages() const { return languages_; }

  private:
    engine::World& world_;
    Gate gate_;
    Corner corner_;
    LanguageCard languages_;
    bool languagesAsked_ = false;
};

}  // namespace game::trust
