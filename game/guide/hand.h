#pragma once
// The helping hand: when a stage has waited a while and nobody has touched the screen, a hand
// shows the next move — it comes down on the item, presses, drags it to its target (or taps,
// or holds), lifts and fades, and does it again every few seconds until the child touches the
// screen. A drag carries a faint copy of the item along with the finger, so the child sees
// that the thing under the finger goes with it; the item itself stays where it is. It only draws
// and traces: it never takes a pointer event and changes nothing in the game.
#include <string>
#include <vector>

#include "game/guide/next_move.h"
#include "platform/backend/backend.h"
#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"

namespace engine {
class World;
}

namespace game::guide {

class Hand {
  public:
    static constexpr double kIdleSeconds = 5;     // untouched this long before it first shows
    static constexpr double kPauseSeconds = 2.5;  // between one showing and the next
    static constexpr double kHoldSeconds = 2;     // how long it keeps pressing for a hold
    static constexpr float kRepeatScale = 1.15f;  // from the second showing on
    static constexpr float kStillPixels = 24;     // further than this, the item is on its way
    static constexpr const char* kPicture = "pictures/hand.svg";
    static constexpr float kCopyAlpha = 0.5f;  // the carried copy, at full press

    // Once a frame, with the pointer events the frame is about to get, before the game sees
    // them. `covered`: something the game does not draw covers it (the grown-ups' gate).
    // `advertClose`: an interstitial covers it, and the way back to the game is its close
    // button there; the hand shows that and nothing else. `keyboardMove`: a keyboard player's
    // highlight is on that move, and the hand shows it in place of the first choice.
    void update(const engine::World& world, const std::vector<engine::PointerEvent>& events,
                bool covered, const engine::Vec2* advertClose = nullptr,
                const Move* keyboardMove = nullptr);
    // The grown-ups switched the hand off: it goes at once and waits until they switch it on.
    void switchOff(const engine::World& world) { restart(world, "switched off"); }
    // The name the hand's trace gives an interstitial's close button.
    static constexpr const char* kAdvertClose = "advert close";
    // On top of everything else.
    void draw(engine::DrawList& list) const;
    // The sizes it is drawn at when resting and when pressing, for a backend to make ahead.
    static std::vector<engine::PictureUse> pictures();

    bool showing() const { return showing_; }
    // One full showing, from coming down to having faded.
    double showingSeconds() const;

  private:
    void restart(const engine::World& world, const char* reason);
    void show(const engine::World& world);
    void hide(const engine::World& world, const char* reason);
    // Where the fingertip is, how far it presses and how opaque it is, `t` seconds in.
    void pose(double t);

    bool fingerDown_ = false;
    bool has_ = false;  // a move to show
    Move move_;
    engine::Vec2 from_{}, to_{};          // where the item and its target are now
    engine::Vec2 restFrom_{}, restTo_{};  // where they were when the stage began to wait
    double quietSince_ = 0;
    double nextShowing_ = 0;
    int showings_ = 0;
    bool showing_ = false;
    double shownAt_ = 0;
    // The pose drawn.
    engine::Vec2 tip_{};
    float press_ = 0, alpha_ = 0, scale_ = 1;
    // Low on the screen the hand would reach below its edge; there it comes from above,
    // pointing down.
    bool fromAbove_ = false;
    // The dragged item as drawn where it lies, for the copy the finger carries.
    std::vector<engine::DrawCommand> item_;
};

}  // namespace game::guide
