/*
 * Lets the game be played with keys or switches: it highlights one of the moves the stage offers,
 * and a press plays that move as pointer events put into the frame's list. Each frame, update
 * turns keys and touches into counts of steps and choices and then takes one path: go on with a
 * move being played, give way to the grown-ups, point at an advert's close button, or keep the
 * highlight on the current offers. A move is under way while frames_ has entries or holding_ is
 * set, and once it ends the offers are asked for anew.
 */
#include "game/guide/switch_access.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"

namespace game::guide {

using engine::KeyEvent;
using engine::PointerEvent;

namespace {

engine::PointerRouter& router(const engine::World& world) {
    // Asking where things are changes nothing; the router only lacks a const overload.
    return const_cast<engine::World&>(world).system<engine::PointerRouter>();
}

}  // namespace

// offers_ is emptied when a move ends while index_ stays as it was, so the index is checked before
// it is used.
std::string SwitchAccess::highlighted() const {
    if (shown_ && onAdvert_) return kAdvertClose;
    if (!shown_ || index_ >= offers_.size()) return {};
    return offers_[index_].move.item;
}

std::optional<Move> SwitchAccess::keyboardMove() const {
    if (!shown_ || onAdvert_ || !keyboard_ || index_ >= offers_.size()) return std::nullopt;
    return offers_[index_].move;
}

// Counts the frame's steps and choices and takes out of `events` what the game must not get. Steps
// add up with their sign, so Right and Left in one frame cancel out.
SwitchAccess::Presses SwitchAccess::read(const std::vector<KeyEvent>& keys,
                                         std::vector<PointerEvent>& events, const Cover& cover) {
    Presses p;
    const bool switches = settings_.switchPlay != SwitchPlay::Off;
    for (const KeyEvent& k : keys) {
        if (!k.down) continue;
        switch (k.key) {
            // With two switches Space steps and Enter chooses; in the other modes both choose.
            case KeyEvent::Key::Space:
                (settings_.switchPlay == SwitchPlay::TwoSwitches ? p.step : p.choose) += 1;
                break;
            case KeyEvent::Key::Enter:
                p.choose += 1;
                break;
            case KeyEvent::Key::Tab:
                p.step += k.shift ? -1 : 1;
                break;
            case KeyEvent::Key::Right:
            case KeyEvent::Key::Down:
                p.step += 1;
                break;
            case KeyEvent::Key::Left:
            case KeyEvent::Key::Up:
                p.step -= 1;
                break;
            case KeyEvent::Key::Escape:
                p.closeAdvert += 1;
                break;
        }
        // Escape is left out: it does not bring up the highlight, and its own count survives the
        // reset below.
        if (k.key != KeyEvent::Key::Escape && !keyboard_ && !switches) {
            // The first key shows the highlight; what it would press, the next one presses.
            // (In switch play the highlight is always there, and every press counts.)
            keyboard_ = true;
            p.choose = p.step = 0;
        }
    }
    bool touched = false;
    // In switch play and while a move is being played, real touches are held back, or they would
    // mix with the events emitted for the move. A grown-up's press goes through even then.
    const bool taking = switches || !frames_.empty() || holding_;
    std::vector<PointerEvent> kept;
    for (const PointerEvent& e : events) {
        if (e.type == PointerEvent::Type::Down) {
            // Decided at the Down and kept in a member until the Up, so a press that lasts several
            // frames goes one way as a whole, even if the finger slides elsewhere.
            grownUpsPress_ = cover.grownUps || (cover.forGrownUps && cover.forGrownUps({e.x, e.y}));
            if (!grownUpsPress_) {
                touched = true;
                if (switches) p.choose += 1;
            }
        }
        if (grownUpsPress_ || !taking) kept.push_back(e);
        // Cleared only after the Up has been sorted, so the release goes the same way as its
        // press.
        if (e.type == PointerEvent::Type::Up) grownUpsPress_ = false;
    }
    // A finger takes over from the keyboard; a switch player's taps are the switch.
    if (touched && !switches) keyboard_ = false;
    events = std::move(kept);
    if (cover.grownUps) p = {};
    return p;
}

void SwitchAccess::update(const engine::World& world, const std::vector<KeyEvent>& keys,
                          std::vector<PointerEvent>& events, const Cover& given) {
    settings_ = readAccessSettings(world.store());
    // A question for the grown-up (the first run's privacy prompt) is theirs like their gate:
    // only a real tap on it answers, and no press of the child's is a switch's.
    Cover cover = given;
    // A key in this very frame counts as well, because read has not yet had the chance to set
    // keyboard_.
    const bool pressing = settings_.switchPlay != SwitchPlay::Off || keyboard_ || !keys.empty();
    if (pressing && frames_.empty() && !holding_ && !cover.advert) {
        const Stage stage = nextMove(world, choices_);
        if (stage.move && stage.move->forGrownUps) cover.grownUps = true;
    }
    const bool switches = settings_.switchPlay != SwitchPlay::Off;
    // The offers and any move still being played belong to the old scene and go with it. choices_
    // stays, so what was picked carries over to the next scene.
    if (world.sceneName() != scene_) {
        scene_ = world.sceneName();
        frames_.clear();
        holding_.reset();
        offers_.clear();
        index_ = 0;
    }
    // Runs after the prompt check, which may have set cover.grownUps, and before the early
    // returns, so that the press state is followed in every frame.
    const Presses p = read(keys, events, cover);
    const double now = world.time();
    // Swings between 0 and 1 once a second.
    pulse_ = static_cast<float>(0.5 + 0.5 * std::sin(now * 2 * 3.14159265358979));

    // Comes before the gate and the advert, so that the remaining frames of a move, its release
    // among them, still go out when something covers the game.
    if (!frames_.empty() || holding_) {
        shown_ = false;
        emitFrame(world, events);
        return;
    }
    // Emptying tracedItem_ along with the highlight makes its return write a trace again, even on
    // the same item.
    if (cover.grownUps) {
        shown_ = false;
        tracedItem_.clear();
        return;
    }
    if (cover.advert) return advertUp(world, p, cover, events);
    // A negative value means that no advert is up, so the next one starts its own wait.
    advertSince_ = -1;
    if (onAdvert_) {
        onAdvert_ = false;
        tracedItem_.clear();
    }
    if (!switches && !keyboard_) {
        shown_ = false;
        tracedItem_.clear();
        return;
    }
    // A step or a press asks for fresh offers at once, so it acts on the stage as it is now and
    // not on a list some frames old.
    refresh(world, p.choose > 0 || p.step != 0);
    if (offers_.empty()) {
        shown_ = false;
        tracedItem_.clear();
        return;
    }
    // Steps go first: a step and a choice in the same frame choose the item stepped to.
    if (p.step != 0) moveHighlight(world, p.step);
    // The press counts for what the child saw highlighted, before the highlight moves on.
    if (p.choose > 0) {
        choose(world);
        shown_ = false;
        tracedItem_.clear();
        emitFrame(world, events);
        return;
    }
    // With one switch the highlight moves on by itself, unless there is only one offer. The small
    // allowance lets a wait that falls short by rounding alone count as over.
    if (settings_.switchPlay == SwitchPlay::OneSwitch && offers_.size() > 1 &&
        now - highlightedAt_ >= settings_.secondsPerChoice - 1e-9)
        moveHighlight(world, 1);
    // The box is looked up anew here, so the ring follows an item that moves. An item without a
    // box hides the highlight but keeps its place in the list.
    const engine::GameObject* item = world.tryFind(offers_[index_].move.item);
    box_ = item ? router(world).targetBox(*item) : std::nullopt;
    shown_ = box_.has_value();
    if (shown_ && highlighted() != tracedItem_) traceHighlight(world);
}

// An advert covers the game and its close button is the only thing to press: the highlight
// goes round it for whoever plays by keys or switches.
void SwitchAccess::advertUp(const engine::World& world, const Presses& p, const Cover& cover,
                            std::vector<PointerEvent>& events) {
    const bool switches = settings_.switchPlay != SwitchPlay::Off;
    const double now = world.time();
    if (advertSince_ < 0) advertSince_ = now;
    if (!onAdvert_) tracedItem_.clear();
    onAdvert_ = true;
    // A switch player presses on and on without seeing what came up; a keyboard player aims.
    const bool closeable = now - advertSince_ >= kAdvertCloseableAfter - 1e-9;
    const bool pressed = p.choose > 0 && (switches ? closeable : keyboard_);
    // Escape closes at once, without the wait that a switch's press is held to.
    if (p.closeAdvert > 0 || pressed) {
        shown_ = false;
        tracedItem_.clear();
        world.trace({{"ev", "switch"}, {"action", "close_advert"}});
        // A default Move is a tap, so this plays a Down, 8 still frames and an Up at the button's
        // centre. The first frame goes out now, the others through the top of update.
        Move tap;
        const engine::Vec2 at = cover.closeButton.centre;
        frames_ = pointerFrames(tap, at, at, kWatchablePace);
        emitFrame(world, events);
        return;
    }
    shown_ = switches || keyboard_;
    box_ = cover.closeButton;
    if (shown_ && tracedItem_ != kAdvertClose) {
        tracedItem_ = kAdvertClose;
        world.trace({{"ev", "switch"},
                     {"action", "highlight"},
                     {"item", tracedItem_},
                     {"index", 1},
                     {"of", 1}});
    }
}

// Asks again every kRefreshFrames frames, or at once when `now` is set or nothing is on offer. The
// highlight and its timer start over only when the items or targets differ.
void SwitchAccess::refresh(const engine::World& world, bool now) {
    if (!now && !offers_.empty() && world.frame() % kRefreshFrames != 0) return;
    std::vector<Offer> offers = offeredChoices(world, choices_);
    bool same = offers.size() == offers_.size();
    for (std::size_t i = 0; same && i < offers.size(); ++i)
        same = offers[i].move.item == offers_[i].move.item &&
               offers[i].move.target == offers_[i].move.target;
    // Taken over even when it counts as the same, since the comparison looks at items and targets
    // only and the rest of an offer may have changed.
    offers_ = std::move(offers);
    if (same) return;
    index_ = 0;
    highlightedAt_ = world.time();
}

void SwitchAccess::moveHighlight(const engine::World& world, int by) {
    const int n = static_cast<int>(offers_.size());
    // Needs at least one offer, as n is the divisor. The second modulo wraps steps to the left,
    // where % gives a negative result: with n = 3, index 0 and by = -1, (-1 + 3) % 3 = 2.
    index_ = static_cast<std::size_t>(((static_cast<int>(index_) + by) % n + n) % n);
    highlightedAt_ = world.time();
}

// Takes over the offer's choices, so the stages after this one follow what was picked. `offer`
// refers into offers_, so nothing called from here may empty that list; emitFrame, which can, runs
// after this has returned.
void SwitchAccess::choose(const engine::World& world) {
    const Offer& offer = offers_[index_];
    choices_ = offer.choices;
    nlohmann::ordered_json e{{"ev", "switch"},
                             {"action", "choose"},
                             {"gesture", gestureName(offer.move.gesture)},
                             {"item", offer.move.item}};
    if (offer.move.gesture == Gesture::Drag) e["target"] = offer.move.target;
    if (!offer.choice.empty()) e["choice"] = offer.choice;
    world.trace(std::move(e));
    play(world, offer.move);
}

// Both points are fixed at the start, so a drag ends where the target was at that moment.
void SwitchAccess::play(const engine::World& world, const Move& move) {
    engine::Vec2 from, to;
    pressPointOf(world, move.item, from);
    to = from;
    if (move.gesture == Gesture::Drag) pressPointOf(world, move.target, to);
    frames_ = pointerFrames(move, from, to, kWatchablePace);
    // A hold's queue contains just the press. The place and time are kept here for emitFrame,
    // which decides on the release.
    if (move.gesture == Gesture::Hold) {
        holding_ = move;
        holdAt_ = from;
        holdSince_ = world.time();
    }
}

// Adds one frame's worth of events per call, the queued ones first. A hold is looked at only once
// its queue is empty, so its release comes at the earliest one call after the press.
void SwitchAccess::emitFrame(const engine::World& world, std::vector<PointerEvent>& events) {
    if (!frames_.empty()) {
        events.insert(events.end(), frames_.front().begin(), frames_.front().end());
        frames_.pop_front();
        // What was offered before the move is stale once it is played: ask again at once.
        if (frames_.empty() && !holding_) offers_.clear();
        return;
    }
    if (!holding_) return;
    const double held = world.time() - holdSince_;
    // Without a holdDone time alone ends the hold, and a holdSeconds of 0 then lets go on the
    // first call after the press.
    if ((holding_->holdDone && holding_->holdDone(world)) || held >= holding_->holdSeconds - 1e-9) {
        events.push_back({PointerEvent::Type::Up, holdAt_.x, holdAt_.y});
        holding_.reset();
        offers_.clear();
    }
}

// Remembers the name it writes, which is what keeps update from tracing the same highlight in
// every frame.
void SwitchAccess::traceHighlight(const engine::World& world) {
    tracedItem_ = highlighted();
    nlohmann::ordered_json e{{"ev", "switch"}, {"action", "highlight"}, {"item", tracedItem_}};
    if (!offers_[index_].choice.empty()) e["choice"] = offers_[index_].choice;
    e["index"] = index_ + 1;
    e["of"] = offers_.size();
    world.trace(std::move(e));
}

void SwitchAccess::draw(engine::DrawList& list) const {
    if (!shown_ || !box_) return;
    // A thick warm ring with a white edge inside reads on every background of the game; it
    // breathes a little so the eye finds it.
    const engine::Vec2 c = box_->centre;
    // Something in a corner (an advert's close button) keeps its ring whole on the screen.
    const float room =
        std::min({c.x - box_->size.x / 2, list.canvasWidth - c.x - box_->size.x / 2,
                  c.y - box_->size.y / 2, list.canvasHeight - c.y - box_->size.y / 2});
    // The gap between the box and the ring's outer edge: 14 to 20 pixels with the pulse, less
    // where the canvas ends sooner, but at least 4. With 10 pixels of room it stays at 10.
    const float grow = std::clamp(room, 4.0f, 14 + 6 * pulse_);
    const float w = box_->size.x + 2 * grow, h = box_->size.y + 2 * grow;
    auto ring = [&](float width, float height, float thickness, engine::Color color) {
        auto bar = [&](float cx, float cy, float bw, float bh) {
            engine::DrawCommand d;
            d.kind = engine::DrawCommand::Kind::Rect;
            d.centerX = cx;
            d.centerY = cy;
            d.width = bw;
            d.height = bh;
            d.color = color;
            list.commands.push_back(std::move(d));
        };
        bar(c.x, c.y - height / 2 + thickness / 2, width, thickness);
        bar(c.x, c.y + height / 2 - thickness / 2, width, thickness);
        // The side bars are shorter by both thicknesses, so the corners are not painted twice,
        // which would show in a colour that is not fully opaque.
        bar(c.x - width / 2 + thickness / 2, c.y, thickness, height - 2 * thickness);
        bar(c.x + width / 2 - thickness / 2, c.y, thickness, height - 2 * thickness);
    };
    ring(w, h, 12, {1.0f, 0.55f, 0.05f, 1});
    // Smaller by 24, which is 12 on each side, so the white ring begins just where the orange one
    // ends.
    ring(w - 24, h - 24, 5, {1, 1, 1, 0.95f});
}

}  // namespace game::guide
