#pragma once
// The grown-ups' gate and corner over every scene of a run: the world's way to them, sound that
// follows the corner's switches, the pointer before any other layer hears it, and a card drawn
// over the scene and the adverts.
#include <memory>

#include "app/seams/run_layer.h"
#include "game/trust/grown_ups_layer.h"
#include "game/trust/play_settings.h"
#include "game/trust/settings_audio.h"

namespace app {

// One run's gate, corner and settings; empty until the world exists.
class GrownUpsRun : public RunLayer {
  public:
    engine::World* world = nullptr;
    engine::AudioDevice* device = nullptr;  // the sound device under the settings
    std::unique_ptr<game::trust::PlaySettings> settings;
    std::unique_ptr<game::trust::SettingsAudio> audio;
    std::unique_ptr<game::trust::GrownUpsLayer> layer;

    bool covering() const { return layer && layer->covering(); }
    // The helping hand may show: on in the corner (`--no-hand` never makes one at all).
    bool handAllowed() const { return !settings || settings->on(game::trust::kHand); }

    void worldReady(engine::World& world, const Options& options) override;
    void screenShows(bool lastFrame) override;
    void pointer(engine::World& world, std::vector<engine::PointerEvent>& events) override;
    void draw(engine::DrawList& list) override;
    std::vector<engine::PictureUse> pictures() const override;
    void shutdown() override;
};

}  // namespace app
