#include "app/switch_layer.h"

#include <memory>

#include "game/guide/switch_access.h"

namespace app {

void attachSwitchPlay(AppConfig& config, AdvertView advert) {
    auto access = std::make_shared<game::guide::SwitchAccess>();
    auto previousInput = config.onInput;
    config.onInput = [access, previousInput, advert](engine::World& world,
                                                     const std::vector<engine::KeyEvent>& keys,
                                                     std::vector<engine::PointerEvent>& events) {
        if (previousInput) previousInput(world, keys, events);
        game::guide::AdvertCover cover;
        cover.showing = advert.showing && advert.showing();
        if (cover.showing && advert.closeButton) cover.closeButton = advert.closeButton();
        access->update(world, keys, events, cover);
    };
    // Under the advert and the hand, which draw after it.
    auto previousOverlay = config.overlay;
    config.overlay = [access, previousOverlay](engine::DrawList& list) {
        access->draw(list);
        if (previousOverlay) previousOverlay(list);
    };
}

}  // namespace app
