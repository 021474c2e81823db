#include "game/guide/hand.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/draw_list_builder.h"
#include "platform/scene/world.h"

namespace game::guide {

namespace {

// The phases of one showing, in seconds.
constexpr double kComeDown = 0.35, kPress = 0.25, kTap = 0.2, kDrag = 1.3, kLift = 0.25,
                 kFade = 0.4;

// The picture is 230 x 265 canvas pixels with the tip of the pointing finger at (71, 16).
constexpr float kWidth = 230, kHeight = 265, kTipX = 71, kTipY = 16;
constexpr float kCanvasHeight = 750;

double gestureSeconds(Gesture g) {
    switch (g) {
        case Gesture::Tap:
            return kTap;
        case Gesture::Drag:
            return kDrag;
        case Gesture::Hold:
            return Hand::kHoldSeconds;
    }
    return kTap;
}

float smooth(double t) {
    const double k = std::clamp(t, 0.0, 1.0);
    return static_cast<float>(k * k * (3 - 2 * k));
}

bool sameMove(const Move& a, const Move& b) {
    return a.gesture == b.gesture && a.item == b.item && a.target == b.target;
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

nlohmann::ordered_json point(engine::Vec2 p) {
    return {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10};
}

}  // namespace

double Hand::showingSeconds() const {
    return kComeDown + kPress + gestureSeconds(move_.gesture) + kLift + kFade;
}

void Hand::update(const engine::World& world, const std::vector<engine::PointerEvent>& events,
                  bool covered, const engine::Vec2* advertClose, const Move* keyboardMove) {
    const double now = world.time();
    // A finger resting on the screen is a touch too, in a frame where it does not move; a
    // mouse passing over the window is not.
    bool touched = fingerDown_;
    for (const engine::PointerEvent& e : events) {
        if (e.type == engine::PointerEvent::Type::Down) fingerDown_ = true;
        touched = touched || fingerDown_ || e.type == engine::PointerEvent::Type::Up;
        if (e.type == engine::PointerEvent::Type::Up) fingerDown_ = false;
    }
    if (touched) return restart(world, "touch");
    if (covered) return restart(world, "covered");
    Stage stage;
    engine::Vec2 from, to;
    if (advertClose) {
        stage.move = Move{Gesture::Tap, kAdvertClose, "", 0, nullptr, false};
        from = *advertClose;
    } else {
        stage = keyboardMove ? Stage{*keyboardMove, {}} : nextMove(world, Choices{});
        if (!stage.move || stage.move->forGrownUps) return restart(world, "nothing to show");
        pressPointOf(world, stage.move->item, from);
    }
    to = from;
    if (stage.move->gesture == Gesture::Drag) pressPointOf(world, stage.move->target, to);
    // A new move, or the item or its target on its way somewhere: the stage is not waiting yet.
    if (!has_ || !sameMove(move_, *stage.move) || distance(from, restFrom_) > kStillPixels ||
        distance(to, restTo_) > kStillPixels) {
        restart(world, "stage");
        has_ = true;
        move_ = *stage.move;
        restFrom_ = from;
        restTo_ = to;
    }
    // Things at rest may still sway a little (the pieces' wiggle); the hand goes with them.
    from_ = from;
    to_ = to;
    item_.clear();
    if (move_.gesture == Gesture::Drag)
        if (const engine::GameObject* item = world.tryFind(move_.item))
            engine::appendObjectDrawing(world, *item, item_);
    if (showing_) {
        if (now - shownAt_ >= showingSeconds()) {
            hide(world, "faded");
            nextShowing_ = now + kPauseSeconds;
        } else {
            pose(now - shownAt_);
        }
        return;
    }
    const double due = showings_ == 0 ? quietSince_ + kIdleSeconds : nextShowing_;
    if (now >= due - 1e-9) show(world);
}

void Hand::restart(const engine::World& world, const char* reason) {
    if (showing_) hide(world, reason);
    has_ = false;
    showings_ = 0;
    quietSince_ = world.time();
}

void Hand::show(const engine::World& world) {
    showing_ = true;
    shownAt_ = world.time();
    scale_ = showings_ == 0 ? 1.0f : kRepeatScale;
    fromAbove_ = std::max(from_.y, to_.y) + (kHeight - kTipY) * scale_ > kCanvasHeight;
    ++showings_;
    pose(0);
    nlohmann::ordered_json e{{"ev", "hint"},
                             {"action", "shown"},
                             {"gesture", gestureName(move_.gesture)},
                             {"item", move_.item}};
    if (move_.gesture == Gesture::Drag) e["target"] = move_.target;
    e["from"] = point(from_);
    if (move_.gesture == Gesture::Drag) e["to"] = point(to_);
    if (move_.gesture == Gesture::Hold) e["seconds"] = kHoldSeconds;
    e["showing"] = showings_;
    world.trace(std::move(e));
}

void Hand::hide(const engine::World& world, const char* reason) {
    showing_ = false;
    alpha_ = 0;
    nlohmann::ordered_json e{{"ev", "hint"}, {"action", "hidden"}, {"item", move_.item}};
    if (move_.gesture == Gesture::Drag) e["target"] = move_.target;
    e["reason"] = reason;
    world.trace(std::move(e));
}

void Hand::pose(double t) {
    const double gesture = gestureSeconds(move_.gesture);
    const double pressed = kComeDown + kPress, moved = pressed + gesture, lifted = moved + kLift;
    // It comes down from a little above and behind the item, so the child sees it arrive.
    const float down = smooth(t / kComeDown);
    alpha_ = down;
    engine::Vec2 at = from_;
    if (move_.gesture == Gesture::Drag) {
        const float k = smooth((t - pressed) / gesture);
        at = {from_.x + (to_.x - from_.x) * k, from_.y + (to_.y - from_.y) * k};
    }
    const float side = fromAbove_ ? -1.0f : 1.0f;
    tip_ = {at.x + side * 30 * (1 - down), at.y + side * 40 * (1 - down)};
    if (t < kComeDown)
        press_ = 0;
    else if (t < pressed)
        press_ = smooth((t - kComeDown) / kPress);
    else if (t < moved)
        press_ = 1;
    else
        press_ = 1 - smooth((t - moved) / kLift);
    if (t >= lifted) alpha_ = 1 - smooth((t - lifted) / kFade);
}

namespace {
// A press squashes the hand a little towards the fingertip, as a finger flattens on glass.
float squashX(float scale, float press) {
    return scale * (1 + 0.06f * press);
}
float squashY(float scale, float press) {
    return scale * (1 - 0.1f * press);
}
}  // namespace

std::vector<engine::PictureUse> Hand::pictures() {
    std::vector<engine::PictureUse> uses;
    for (float scale : {1.0f, kRepeatScale})
        for (float press : {0.0f, 1.0f})
            uses.push_back(
                {kPicture, kWidth * squashX(scale, press), kHeight * squashY(scale, press)});
    return uses;
}

void Hand::draw(engine::DrawList& list) const {
    if (!showing_ || alpha_ <= 0) return;
    // The copy is picked up with the press and put down with the lift, under the finger.
    const float carried = kCopyAlpha * press_ * alpha_;
    if (carried > 0)
        for (engine::DrawCommand copy : item_) {
            copy.centerX += tip_.x - from_.x;
            copy.centerY += tip_.y - from_.y;
            copy.color.a *= carried;
            list.commands.push_back(std::move(copy));
        }
    const float sx = squashX(scale_, press_), sy = squashY(scale_, press_);
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Image;
    c.picture = kPicture;
    c.width = kWidth * sx;
    c.height = kHeight * sy;
    // Turned half round about its centre, the fingertip lies as far on the other side of it.
    const float side = fromAbove_ ? -1.0f : 1.0f;
    c.centerX = tip_.x + side * (kWidth / 2 - kTipX) * sx;
    c.centerY = tip_.y + side * (kHeight / 2 - kTipY) * sy;
    c.rotationDeg = fromAbove_ ? 180.0f : 0.0f;
    c.color = {1, 1, 1, alpha_};
    list.commands.push_back(std::move(c));
}

}  // namespace game::guide
