#include "app/switch_layer.h"

#include <memory>

#include "game/guide/switch_access.h"

namespace app {

namespace {
struct SwitchLayer {
    game::guide::SwitchAccess access;
    // The robot and the monkey play by the pointer; a switch setting stored on the machine
    // must not take their taps for presses of a switch.
    bool on = true;
};
}  // namespace

KeyboardMove attachSwitchPlay(AppConfig& config, AdvertCloseButton advertClose,
                              GrownUpsView grownUps) {
    auto layer = std::make_shared<SwitchLayer>();
    auto previousReady = config.onWorldReady;
    config.onWorldReady = [layer, previousReady](engine::World& world, const Options& options) {
        // Nothing of an earlier run's highlight or half-played move carries into this one.
        layer->access = {};
        layer->on = !options.autoplay && !options.monkeySeed;
        if (previousReady) previousReady(world, options);
    };
    auto previousInput = config.onInput;
    config.onInput = [layer, previousInput, advertClose, grownUps](
                         engine::World& world, const std::vector<engine::KeyEvent>& keys,
                         std::vector<engine::PointerEvent>& events) {
        if (previousInput) previousInput(world, keys, events);
        if (!layer->on) return;
        game::guide::Cover cover;
        if (const auto close = advertClose ? advertClose() : std::optional<engine::ScreenBox>{}) {
            cover.advert = true;
            cover.closeButton = *close;
        }
        cover.grownUps = grownUps.grownUpsCovering && grownUps.grownUpsCovering();
        cover.forGrownUps = grownUps.forGrownUps;
        layer->access.update(world, keys, events, cover);
    };
    // Under the advert, unless it goes round the advert's own close button.
    auto previousOverlay = config.overlay;
    config.overlay = [layer, previousOverlay](engine::DrawList& list) {
        const bool onAdvert =
            layer->access.highlighted() == game::guide::SwitchAccess::kAdvertClose;
        if (layer->on && !onAdvert) layer->access.draw(list);
        if (previousOverlay) previousOverlay(list);
        if (layer->on && onAdvert) layer->access.draw(list);
    };
    return [layer]() -> std::optional<game::guide::Move> {
        if (!layer->on) return std::nullopt;
        return layer->access.keyboardMove();
    };
}

}  // namespace app
