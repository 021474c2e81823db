/*
 * Passes each stage of a run to a stack of layers held top first. Set-up and input go from the top
 * down, while drawing, picture lists and shutdown go from the bottom up.
 */
#include "app/seams/run_layer.h"

namespace app {

void RunLayers::worldReady(engine::World& world, const Options& options) const {
    for (const auto& layer : topFirst_) layer->worldReady(world, options);
}

void RunLayers::input(engine::World& world, bool lastFrameShown,
                      const std::vector<engine::KeyEvent>& keys,
                      std::vector<engine::PointerEvent>& events) const {
    // Three separate passes: every layer has heard about the screen before any gets keys, and has
    // had the keys before any gets the pointer. All share one `events`, so a layer's change
    // reaches those after it.
    for (const auto& layer : topFirst_) layer->screenShows(lastFrameShown);
    for (const auto& layer : topFirst_) layer->keys(world, keys, events);
    for (const auto& layer : topFirst_) layer->pointer(world, events);
}

void RunLayers::draw(engine::DrawList& list) const {
    // Bottom first, so that upper layers' entries come later in the list.
    for (auto layer = topFirst_.rbegin(); layer != topFirst_.rend(); ++layer)
        (*layer)->drawOnScene(list);
    for (auto layer = topFirst_.rbegin(); layer != topFirst_.rend(); ++layer) (*layer)->draw(list);
}

std::vector<engine::PictureUse> RunLayers::pictures() const {
    std::vector<engine::PictureUse> all;
    for (auto layer = topFirst_.rbegin(); layer != topFirst_.rend(); ++layer) {
        auto own = (*layer)->pictures();
        all.insert(all.end(), std::make_move_iterator(own.begin()),
                   std::make_move_iterator(own.end()));
    }
    return all;
}

void RunLayers::shutdown() const {
    for (auto layer = topFirst_.rbegin(); layer != topFirst_.rend(); ++layer) (*layer)->shutdown();
}

}  // namespace app
