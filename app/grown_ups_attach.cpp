/*
 * Hooks the grown-ups' gate, corner and settings into a run by wrapping the callbacks of the
 * config. Each wrapper keeps the callback it found and calls it if there was one, so several
 * attachments can share a config and the order of attaching decides who goes first. The shared
 * `run` holds the objects from world ready to shutdown.
 */
#include "app/grown_ups_attach.h"

#include <random>

#include "platform/scene/world.h"

namespace app {

void attachGrownUps(AppConfig& config, const std::shared_ptr<GrownUpsRun>& run) {
    auto previousReady = config.onWorldReady;
    config.onWorldReady = [run, previousReady](engine::World& world, const Options& options) {
        run->world = &world;
        // The world's own device is remembered before setAudio puts the settings' audio in its
        // place; shutdown gives it back.
        run->device = &world.audio();
        // Settings come first, since both the audio and the layer are built on a reference to
        // them.
        run->settings = std::make_unique<game::trust::PlaySettings>(world.store());
        run->audio = std::make_unique<game::trust::SettingsAudio>(world.audio(), *run->settings);
        world.setAudio(run->audio.get());
        // Headless runs repeat their traces; a child in front of a screen gets new questions,
        // and a rest that outlasts closing the game.
        const std::uint32_t seed =
            options.headless ? options.randomSeed.value_or(1) : std::random_device{}();
        run->layer = std::make_unique<game::trust::GrownUpsLayer>(
            world, *run->settings, seed,
            options.headless ? nullptr : game::trust::Gate::deviceClock());
        world.setGrownUps(run->layer.get());
        if (previousReady) previousReady(world, options);
    };
    auto previousFrame = config.beforeFrame;
    config.beforeFrame = [run, previousFrame](engine::World& world,
                                              std::vector<engine::PointerEvent>& events) {
        // The layer sees the events before the earlier hooks do, and below it draws after them, so
        // its card lies on top.
        if (run->layer) run->layer->beforeFrame(events);
        if (previousFrame) previousFrame(world, events);
    };
    auto previousOverlay = config.overlay;
    config.overlay = [run, previousOverlay](engine::DrawList& list) {
        if (previousOverlay) previousOverlay(list);
        if (run->layer) run->layer->draw(list);
    };
    auto previousPictures = config.overlayPictures;
    config.overlayPictures = [previousPictures] {
        auto pictures = previousPictures ? previousPictures() : std::vector<engine::PictureUse>{};
        for (auto& use : game::trust::GrownUpsLayer::pictures()) pictures.push_back(use);
        return pictures;
    };
    auto previousShutdown = config.onShutdown;
    // The world outlives the run's layers: its objects still stop their sounds as they go.
    config.onShutdown = [run, previousShutdown] {
        if (previousShutdown) previousShutdown();
        // The world gets its own device back and loses the layer's pointer before either object is
        // destroyed.
        if (run->world) {
            run->world->setGrownUps(nullptr);
            run->world->setAudio(run->device);
        }
        // The reverse of the building order: the layer and the audio go before the settings they
        // refer to.
        run->layer.reset();
        run->audio.reset();
        run->settings.reset();
        run->world = nullptr;
    };
}

}  // namespace app
