#include "app/layers/switch_layer.h"

namespace app {

std::optional<game::guide::Move> SwitchLayer::keyboardMove() const {
    if (!on_) return std::nullopt;
    return access_.keyboardMove();
}

void SwitchLayer::worldReady(engine::World&, const Options& options) {
    // Nothing of an earlier run's highlight or half-played move carries into this one.
    access_ = {};
    on_ = !options.autoplay && !options.monkeySeed;
}

void SwitchLayer::keys(engine::World& world, const std::vector<engine::KeyEvent>& keys,
                       std::vector<engine::PointerEvent>& events) {
    if (!on_) return;
    game::guide::Cover cover;
    if (const auto close = advertClose_ ? advertClose_() : std::optional<engine::ScreenBox>{}) {
        cover.advert = true;
        cover.closeButton = *close;
    }
    cover.grownUps = grownUps_.grownUpsCovering && grownUps_.grownUpsCovering();
    cover.forGrownUps = grownUps_.forGrownUps;
    access_.update(world, keys, events, cover);
}

bool SwitchLayer::onAdvertClose() const {
    return access_.highlighted() == game::guide::SwitchAccess::kAdvertClose;
}

void SwitchLayer::drawOnScene(engine::DrawList& list) {
    if (on_ && !onAdvertClose()) access_.draw(list);
}

// Round the advert's own close button the highlight goes over the advert.
void SwitchLayer::draw(engine::DrawList& list) {
    if (on_ && onAdvertClose()) access_.draw(list);
}

}  // namespace app
