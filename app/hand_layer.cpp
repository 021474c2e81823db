/*
 * Adds the helping hand to a run by wrapping the config's callbacks. All the wrappers share one
 * small holder, whose hand exists only from world ready to shutdown and only if the options ask
 * for it; without it they just pass on to the callbacks that were there before.
 */
#include "app/hand_layer.h"

#include <memory>

#include "game/guide/hand.h"

namespace app {

namespace {
struct HandLayer {
    std::unique_ptr<game::guide::Hand> hand;
};
}  // namespace

void attachHand(AppConfig& config, std::function<HandView()> view) {
    auto layer = std::make_shared<HandLayer>();
    auto previousReady = config.onWorldReady;
    config.onWorldReady = [layer, previousReady](engine::World& world, const Options& options) {
        if (options.hand) layer->hand = std::make_unique<game::guide::Hand>();
        if (previousReady) previousReady(world, options);
    };
    auto previousFrame = config.beforeFrame;
    config.beforeFrame = [layer, previousFrame, view](engine::World& world,
                                                      std::vector<engine::PointerEvent>& events) {
        // An empty `view` gives the defaults: hand allowed, nothing covering the game, no close
        // button and no keyboard move.
        const HandView now = view ? view() : HandView{};
        if (layer->hand && !now.allowed) {
            layer->hand->switchOff(world);
        } else if (layer->hand) {
            // Both pointers lead into the local `now`, so they are good only until this callback
            // returns; null stands for nothing to show.
            const engine::Vec2* close = now.advertClose ? &*now.advertClose : nullptr;
            const game::guide::Move* keyed = now.keyboardMove ? &*now.keyboardMove : nullptr;
            layer->hand->update(world, events, now.covered, close, keyed);
        }
        // Earlier hooks run after the hand, so it reads the events before they can change the
        // list.
        if (previousFrame) previousFrame(world, events);
    };
    auto previousOverlay = config.overlay;
    config.overlay = [layer, previousOverlay](engine::DrawList& list) {
        // What was attached earlier is drawn first and the hand over it.
        if (previousOverlay) previousOverlay(list);
        if (layer->hand) layer->hand->draw(list);
    };
    auto previousPictures = config.overlayPictures;
    config.overlayPictures = [layer, previousPictures] {
        auto pictures = previousPictures ? previousPictures() : std::vector<engine::PictureUse>{};
        if (layer->hand) {
            const auto own = game::guide::Hand::pictures();
            pictures.insert(pictures.end(), own.begin(), own.end());
        }
        return pictures;
    };
    auto previousShutdown = config.onShutdown;
    config.onShutdown = [layer, previousShutdown] {
        layer->hand.reset();
        if (previousShutdown) previousShutdown();
    };
}

}  // namespace app
