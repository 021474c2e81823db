#pragma once
// Switch and keyboard play. The stage's choices (which fruit, blender, glass, topping, straw)
// are highlighted one after another; a press chooses the highlighted one, and the move it
// stands for is played by the pointer, slowly enough to watch, through the same scene rules a
// finger meets. Where the stage has a single next move, one press plays it.
//
// - One switch: the highlight moves on by itself; Space, Enter or a tap anywhere chooses.
// - Two switches: Space moves the highlight, Enter (or a tap) chooses.
// - Keyboard, in every mode: Tab and the arrows move the highlight, Enter or Space presses;
//   without switch play the highlight shows from the first key until the next touch.
// - Adverts: the highlight goes to the close button. Esc closes one, and so does a keyboard
//   player's press; in switch play a press closes one that has been up 5 s.
//
// In switch play the child's own taps are presses of the switch and never reach the scene. A
// question for a grown-up (the privacy prompt) is never highlighted nor answered by a press:
// while it is up, taps reach the scene as they are.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/guide/move_frames.h"
#include "game/guide/offered_choices.h"
#include "game/state/access_settings.h"
#include "platform/backend/draw_list.h"
#include "platform/input/key_event.h"
#include "platform/input/pointer_router.h"

namespace engine {
class World;
}

namespace game::guide {

// What covers the game or is not the child's to press.
struct Cover {
    bool advert = false;  // an interstitial, with its close button there
    engine::ScreenBox closeButton{};
    bool grownUps = false;  // a grown-ups' panel: every key and tap is theirs
    // Where a press is a grown-up's (the way into their corner): it reaches the scene as it is.
    std::function<bool(engine::Vec2)> forGrownUps;
};

class SwitchAccess {
  public:
    static constexpr double kAdvertCloseableAfter = 5;  // seconds up before a press closes it
    // The offers are asked again this often while nothing happens; a press asks at once.
    static constexpr int kRefreshFrames = 6;

    // Once a frame with its keys and pointer events, before the scene sees them. Takes the
    // child's taps out in switch play and puts the move being played in.
    void update(const engine::World& world, const std::vector<engine::KeyEvent>& keys,
                std::vector<engine::PointerEvent>& events, const Cover& cover);
    void draw(engine::DrawList& list) const;

    bool highlightShown() const { return shown_; }
    // The object highlighted, empty when none is.
    std::string highlighted() const;
    // The move a keyboard player's highlight stands for, for the hand to show; none while the
    // highlight is not the keyboard's (switch play, a finger, an advert's close button).
    std::optional<Move> keyboardMove() const;
    // The name the trace gives an advert's close button when it is highlighted.
    static constexpr const char* kAdvertClose = "advert close";
    const AccessSettings& settings() const { return settings_; }

  private:
    struct Presses {
        int choose = 0, step = 0, closeAdvert = 0;
    };
    Presses read(const std::vector<engine::KeyEvent>& keys,
                 std::vector<engine::PointerEvent>& events, const Cover& cover);
    void refresh(const engine::World& world, bool now);
    void moveHighlight(const engine::World& world, int by);
    void choose(const engine::World& world);
    void play(const engine::World& world, const Move& move);
    void emitFrame(const engine::World& world, std::vector<engine::PointerEvent>& events);
    void traceHighlight(const engine::World& world);
    void advertUp(const engine::World& world, const Presses& p, const Cover& cover,
                  std::vector<engine::PointerEvent>& events);

    AccessSettings settings_;
    Choices choices_;
    std::vector<Offer> offers_;
    std::size_t index_ = 0;
    double highlightedAt_ = 0;
    bool keyboard_ = false;  // keyboard play has begun (until the next touch)
    bool shown_ = false;
    std::optional<engine::ScreenBox> box_;
    bool onAdvert_ = false;  // the highlight is on an advert's close button
    // The move being played.
    PointerFrames frames_;
    std::optional<Move> holding_;
    engine::Vec2 holdAt_{};
    double holdSince_ = 0;
    double advertSince_ = -1;
    bool grownUpsPress_ = false;  // a press for grown-ups is under way: its moves are theirs
    std::string scene_;
    std::string tracedItem_;
    float pulse_ = 0;
};

}  // namespace game::guide
