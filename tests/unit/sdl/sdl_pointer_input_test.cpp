/*
 * Feeds hand-built SDL events to a PointerInput and checks the pointer event, or the lack of one,
 * that comes back. The geometry is set before a position is checked, because mouse positions
 * arrive in window points and finger positions as fractions of the window, while results are in
 * canvas pixels. A PointerInput remembers who holds the pointer, so within a test each expectation
 * depends on the events before it and the calls can't be reordered.
 */
#ifdef JM_HAVE_SDL
// Mouse and touch events become one pointer in canvas pixels, whatever the window's size,
// letterbox and pixel density.
#include "platform/sdl/sdl_pointer_input.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

using Type = PointerEvent::Type;

// The position is in window points. A `which` of SDL_TOUCH_MOUSEID marks an event SDL made from a
// touch; the default 0 stands for a real mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}

// Positions are fractions of the window, 0 to 1, as SDL reports touches. The touch id names the
// device, and fingers are told apart by device and finger id together.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

void expectEvent(const std::optional<PointerEvent>& got, Type type, float x, float y,
                 const char* what) {
    // The ASSERT leaves only this helper, before the empty optional is read; the calling test
    // carries on.
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_EQ(got->type, type) << what;
    EXPECT_NEAR(got->x, x, 0.75f) << what;
    EXPECT_NEAR(got->y, y, 0.75f) << what;
}

TEST(SdlPointerInput, WindowPositionsBecomeCanvasPixels) {
    struct Case {
        const char* what;
        int windowW, windowH;  // points
        int outputW, outputH;  // pixels
        int mouseX, mouseY;    // points
        float canvasX, canvasY;
    } cases[] = {
        {"window the canvas's size", 1334, 750, 1334, 750, 100, 200, 100, 200},
        {"high density: two pixels per point", 667, 375, 1334, 750, 50, 100, 100, 200},
        {"square window: bars above and below", 1000, 1000, 1000, 1000, 500, 219 + 281, 667, 375},
        {"tall bars: a press on the bar is off the canvas", 1000, 1000, 1000, 1000, 0, 100, 0,
         -159.4f},
        {"wide window: bars left and right", 2000, 750, 2000, 750, 333, 0, 0, 0},
    };
    // A fresh PointerInput per case keeps one case's held press out of the next. In the square
    // window the scale is 1000/1334 and the bar 219 pixels high, so y 500 gives (500 - 219) /
    // 0.7496, about 375. In the wide one the bar is (2000 - 1334) / 2 = 333 pixels, so x 333 is
    // canvas 0.
    for (const auto& k : cases) {
        PointerInput in;
        in.setGeometry(k.windowW, k.windowH, Viewport::fit(k.outputW, k.outputH, 1334, 750));
        expectEvent(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, k.mouseX, k.mouseY)), Type::Down,
                    k.canvasX, k.canvasY, k.what);
    }
}

TEST(SdlPointerInput, MouseMovesOnlyWhileHeldAndOnlyTheLeftButtonPresses) {
    PointerInput in;
    in.setGeometry(1334, 750, Viewport::fit(1334, 750, 1334, 750));
    EXPECT_FALSE(in.translate(mouseMotion(10, 10))) << "hover is not reported";
    // The right button must leave nothing held, or the left press on the next line would not count
    // as the first.
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT)));
    expectEvent(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)), Type::Down, 10, 10, "down");
    expectEvent(in.translate(mouseMotion(30, 40)), Type::Move, 30, 40, "drag");
    expectEvent(in.translate(mouseButton(SDL_MOUSEBUTTONUP, 35, 45)), Type::Up, 35, 45, "up");
    EXPECT_FALSE(in.translate(mouseMotion(50, 50))) << "released: hover again";
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONUP, 35, 45))) << "no second release";
}

TEST(SdlPointerInput, FirstFingerOwnsThePointerAndTouchMadeMouseEventsAreIgnored) {
    PointerInput in;
    in.setGeometry(667, 375, Viewport::fit(1334, 750, 1334, 750));
    expectEvent(in.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)), Type::Down, 667, 375,
                "finger");
    // What SDL makes up from that touch, and a second finger, change nothing.
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 333, 187, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(in.translate(mouseMotion(10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(in.translate(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)));
    EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f)));
    EXPECT_FALSE(in.translate(finger(SDL_FINGERUP, 2, 0.2f, 0.2f)));
    // Finger 1 is the owner's id, but on device 8 instead of 7, so this lift must not end the
    // press.
    EXPECT_FALSE(in.translate(finger(SDL_FINGERUP, 1, 0.2f, 0.2f, 8))) << "same id, other screen";
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10))) << "a real mouse waits";
    // Fractions are of the whole window: 0.25 * 1334 = 333.5 across, and 0.75 * 750 = 562.5 down
    // in the lift that follows.
    expectEvent(in.translate(finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f)), Type::Move, 333.5f, 375,
                "first finger drags");
    expectEvent(in.translate(finger(SDL_FINGERUP, 1, 0.25f, 0.75f)), Type::Up, 333.5f, 562.5f,
                "first finger lifts");
    expectEvent(in.translate(finger(SDL_FINGERDOWN, 2, 0.0f, 0.0f)), Type::Down, 0, 0,
                "another finger may press now");
    // Whichever of the pair SDL sends first, only the touch itself presses: a mouse event made
    // from a touch, or a touch made from a mouse, would press a second time.
    PointerInput alone;
    // No geometry is set here, since both events are turned away and no position is compared.
    EXPECT_FALSE(alone.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(alone.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_FALSE(alone.held());
}

TEST(SdlPointerInput, LosingTheWindowReleasesAHeldPressWhereItWas) {
    PointerInput in;
    in.setGeometry(1334, 750, Viewport::fit(1334, 750, 1334, 750));
    EXPECT_FALSE(in.cancel()) << "nothing held";
    in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    in.translate(mouseMotion(80, 90));
    // The cancel carries no position of its own, so the release takes the last one seen, the move
    // to 80, 90. The real button-up afterwards gives nothing, which keeps one release to one
    // press.
    expectEvent(in.cancel(), Type::Up, 80, 90, "cancel");
    EXPECT_FALSE(in.held());
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONUP, 80, 90))) << "already released";
}

}  // namespace
}  // namespace engine
#endif  // JM_HAVE_SDL
