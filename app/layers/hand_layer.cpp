/*
 * Runs the helping hand as a layer: worldReady makes it if the options ask for it, and each
 * frame's pointer call either switches it off or updates it from a fresh view.
 */
#include "app/layers/hand_layer.h"

namespace app {

void HandLayer::worldReady(engine::World&, const Options& options) {
    if (options.hand) hand_ = std::make_unique<game::guide::Hand>();
}

void HandLayer::pointer(engine::World& world, std::vector<engine::PointerEvent>& events) {
    const HandView now = view_ ? view_() : HandView{};
    if (!hand_) return;
    if (!now.allowed) {
        hand_->switchOff(world);
        return;
    }
    // These point into the local `now` and hold only for this call.
    const engine::Vec2* close = now.advertClose ? &*now.advertClose : nullptr;
    const game::guide::Move* keyed = now.keyboardMove ? &*now.keyboardMove : nullptr;
    hand_->update(world, events, now.covered, close, keyed);
}

void HandLayer::draw(engine::DrawList& list) {
    if (hand_) hand_->draw(list);
}

std::vector<engine::PictureUse> HandLayer::pictures() const {
    if (!hand_) return {};
    return game::guide::Hand::pictures();
}

}  // namespace app
