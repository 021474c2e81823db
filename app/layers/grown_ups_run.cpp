#include "app/layers/grown_ups_run.h"

#include <random>

#include "platform/scene/world.h"

namespace app {

void GrownUpsRun::worldReady(engine::World& w, const Options& options) {
    world = &w;
    device = &w.audio();
    settings = std::make_unique<game::trust::PlaySettings>(w.store());
    audio = std::make_unique<game::trust::SettingsAudio>(w.audio(), *settings);
    w.setAudio(audio.get());
    // Headless runs repeat their traces; a child in front of a screen gets new questions,
    // and a rest that outlasts closing the game.
    const std::uint32_t seed =
        options.headless ? options.randomSeed.value_or(1) : std::random_device{}();
    layer = std::make_unique<game::trust::GrownUpsLayer>(
        w, *settings, seed, options.headless ? nullptr : game::trust::Gate::deviceClock());
    w.setGrownUps(layer.get());
}

void GrownUpsRun::screenShows(bool lastFrame) {
    if (layer) layer->screenShows(lastFrame);
}

void GrownUpsRun::pointer(engine::World&, std::vector<engine::PointerEvent>& events) {
    if (layer) layer->beforeFrame(events);
}

void GrownUpsRun::draw(engine::DrawList& list) {
    if (layer) layer->draw(list);
}

std::vector<engine::PictureUse> GrownUpsRun::pictures() const {
    return game::trust::GrownUpsLayer::pictures();
}

// The world outlives the run's layers: its objects still stop their sounds as they go.
void GrownUpsRun::shutdown() {
    if (world) {
        world->setGrownUps(nullptr);
        world->setAudio(device);
    }
    layer.reset();
    audio.reset();
    settings.reset();
    world = nullptr;
}

}  // namespace app
