#pragma once
// Switch and keyboard play over every scene of a run: it hears the frame's keys and pointer
// events before any other layer, and draws its highlight with the scene, under the adverts
// (over one when the highlight is on its close button).
#include <functional>
#include <optional>

#include "app/seams/run_layer.h"
#include "game/guide/next_move.h"
#include "game/guide/switch_access.h"
#include "platform/input/pointer_router.h"

namespace app {

// What the adverts show at the moment: where the close button of an interstitial on screen is,
// or nothing while none covers the screen.
using AdvertCloseButton = std::function<std::optional<engine::ScreenBox>()>;

// What is for grown-ups, not for the switch: while `grownUpsCovering` says so, keys and taps are
// theirs; a press where `forGrownUps` says so (the corner's button) reaches the scene as it is.
struct GrownUpsView {
    std::function<bool()> grownUpsCovering;
    std::function<bool(engine::Vec2)> forGrownUps;
};

class SwitchLayer : public RunLayer {
  public:
    SwitchLayer(AdvertCloseButton advertClose, GrownUpsView grownUps = {})
        : advertClose_(std::move(advertClose)), grownUps_(std::move(grownUps)) {}

    // What a keyboard player's highlight stands for now, asked once a frame after the keys.
    std::optional<game::guide::Move> keyboardMove() const;

    void worldReady(engine::World& world, const Options& options) override;
    void keys(engine::World& world, const std::vector<engine::KeyEvent>& keys,
              std::vector<engine::PointerEvent>& events) override;
    void drawOnScene(engine::DrawList& list) override;
    void draw(engine::DrawList& list) override;

  private:
    bool onAdvertClose() const;

    AdvertCloseButton advertClose_;
    GrownUpsView grownUps_;
    game::guide::SwitchAccess access_;
    // The robot and the monkey play by the pointer; a switch setting stored on the machine
    // must not take their taps for presses of a switch.
    bool on_ = true;
};

}  // namespace app
