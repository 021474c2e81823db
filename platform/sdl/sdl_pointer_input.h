#pragma once
// Turns SDL mouse and touch events into the game's single pointer, in canvas pixels. The first
// finger down owns the pointer until it lifts; other fingers are ignored, as are the mouse
// events SDL makes up from touches (they would press twice).
#include <SDL.h>

#include <optional>

#include "platform/backend/backend.h"
#include "platform/sdl/sdl_viewport.h"

namespace engine {

class PointerInput {
  public:
    // `windowWidth` x `windowHeight` is the window in SDL's event units (points); the viewport
    // is in output pixels, which differ from points on high-density screens.
    void setGeometry(int windowWidth, int windowHeight, const Viewport& viewport);

    std::optional<PointerEvent> translate(const SDL_Event& event);
    // The window lost the pointer (focus gone): a press still held is released where it was.
    std::optional<PointerEvent> cancel();

    bool held() const { return owner_ != Owner::None; }

  private:
    enum class Owner { None, Mouse, Finger };
    PointerEvent make(PointerEvent::Type type, float windowX, float windowY);

    int windowWidth_ = 1334, windowHeight_ = 750;
    Viewport viewport_;
    Owner owner_ = Owner::None;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
    Vec2 last_;
};

}  // namespace engine
