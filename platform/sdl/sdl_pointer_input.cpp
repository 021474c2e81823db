/*
 * Lets the left mouse button or one finger at a time act as the pointer and converts its position
 * to canvas pixels. A press claims owner_, later moves and releases count only if they come from
 * that owner, and a release or cancel() frees it. make() relies on the sizes last given to
 * setGeometry(), so these must be renewed when the window or output changes.
 */
#include "platform/sdl/sdl_pointer_input.h"

#include <algorithm>

namespace engine {

void PointerInput::setGeometry(int windowWidth, int windowHeight, const Viewport& viewport) {
    // At least 1, because make() divides by both sizes.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    viewport_ = viewport;
}

PointerEvent PointerInput::make(PointerEvent::Type type, float windowX, float windowY) {
    // With a window 1334 points wide and an output of 2668 pixels the factor is 2, so x = 100
    // becomes output pixel 200 before toCanvas().
    const float pixelsPerPointX =
        static_cast<float>(viewport_.outputWidth) / static_cast<float>(windowWidth_);
    const float pixelsPerPointY =
        static_cast<float>(viewport_.outputHeight) / static_cast<float>(windowHeight_);
    // Kept so that cancel(), which has no event to read, can release at the last known place.
    last_ = viewport_.toCanvas(windowX * pixelsPerPointX, windowY * pixelsPerPointY);
    return {type, last_.x, last_.y};
}

std::optional<PointerEvent> PointerInput::translate(const SDL_Event& e) {
    using Type = PointerEvent::Type;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ != Owner::None) break;
            owner_ = Owner::Mouse;
            return make(Type::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_MOUSEMOTION:
            // A touch screen has no hover, so the game hears motion only while pressed.
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse) break;
            return make(Type::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ != Owner::Mouse) break;
            owner_ = Owner::None;
            return make(Type::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        case SDL_FINGERDOWN:
            // Touches that SDL makes up from the mouse are skipped, as the mouse events already
            // cover them.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) break;
            owner_ = Owner::Finger;
            touch_ = e.tfinger.touchId;
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: 0.5 across 1334 points is
            // 667.
            return make(Type::Down, e.tfinger.x * static_cast<float>(windowWidth_),
                        e.tfinger.y * static_cast<float>(windowHeight_));
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (owner_ != Owner::Finger || e.tfinger.touchId != touch_ ||
                e.tfinger.fingerId != finger_)
                break;
            const bool up = e.type == SDL_FINGERUP;
            if (up) owner_ = Owner::None;
            return make(up ? Type::Up : Type::Move, e.tfinger.x * static_cast<float>(windowWidth_),
                        e.tfinger.y * static_cast<float>(windowHeight_));
        }
        default:
            break;
    }
    return std::nullopt;
}

// The real release, if it still comes, then finds no owner and is ignored, so each press ends only
// once.
std::optional<PointerEvent> PointerInput::cancel() {
    if (owner_ == Owner::None) return std::nullopt;
    owner_ = Owner::None;
    return PointerEvent{PointerEvent::Type::Up, last_.x, last_.y};
}

}  // namespace engine
