/*
 * Turns queued pointer events into button taps and handler calls on scene objects. advance() hands
 * a frame's events to handle(), which follows a single press: press() finds the target and
 * remembers it weakly, dragStep() repeats while it is held, and release() ends it. A hit test
 * lists the visible objects in draw order, searches from the top for one under the point, and
 * failing that takes the nearest within reach. Handlers run in between and can change the scene,
 * so pressed() checks the target again before drags and releases.
 */
#include "platform/input/pointer_router.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace engine {

namespace {
bool hasPointerHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (!c->destroyed() && c->as<PointerHandler>()) return true;
    return false;
}

// The object's own rectangle, for buttons and blocking panels.
bool rectContains(const GameObject& o, Vec2 worldPoint) {
    // In the object's own space the rectangle is upright and centred on the origin, so turned and
    // scaled objects need no special case.
    const Vec2 local = o.worldMatrix().inverse().apply(worldPoint);
    const Vec2 s = o.size();
    return std::abs(local.x) <= s.x / 2 && std::abs(local.y) <= s.y / 2;
}

template <class Method>
void tellHandlers(World& world, GameObject& o, const char* label, Method method) {
    // Walks its own copy of the list, so a handler can change the object's components; destroyed()
    // is asked at each turn because an earlier handler may have destroyed a later component.
    auto components = o.components();
    for (auto& c : components) {
        if (c->destroyed()) continue;
        if (auto* h = c->as<PointerHandler>())
            world.runHandler(std::string(c->typeName()) + "." + label, [&] { (h->*method)(); });
    }
}
}  // namespace

// The pressed item as long as it can still hear the pointer: a removed item gets no release,
// and a hidden one receives no events at all.
GameObject* PointerRouter::pressed() const {
    auto o = pressed_.lock();
    return o && !o->removed() && o->activeInHierarchy() ? o.get() : nullptr;
}

void PointerRouter::collectDrawOrder() const {
    // Draw order, leaving out hidden branches whole: the robot asks this every frame it waits.
    std::vector<GameObject*>& order = hitOrder_;
    // These are raw pointers, good only while the scene stays as it is, so each hit test rebuilds
    // the list.
    order.clear();
    std::vector<GameObject*>& stack = hitStack_;
    stack.clear();
    for (auto it = world_.roots().rbegin(); it != world_.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        order.push_back(o);
        // Pushed in reverse so that the first child pops first: A with children B and C is listed
        // A, B, C, and exactHit(), reading backwards, tries C first.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
}

namespace {
// One look at the components for all the questions below: the first of each kind.
struct Pressable {
    const Button* button = nullptr;
    const BoxCollider* collider = nullptr;
    const Image* image = nullptr;
    bool handler = false;

    explicit Pressable(const GameObject& o) {
        for (const auto& component : o.components()) {
            if (component->destroyed()) continue;
            if (!button) button = component->as<Button>();
            if (!collider) collider = component->as<BoxCollider>();
            if (!image) image = component->as<Image>();
            handler = handler || component->as<PointerHandler>();
        }
    }
    // Like a real UI, a button hears taps through its picture: picture off, no tap.
    bool buttonOn() const { return button && button->enabled() && (!image || image->enabled()); }
    bool itemOn() const { return collider && collider->enabled() && handler; }
};
}  // namespace

GameObject* PointerRouter::exactHit(Vec2 screen) const {
    const Vec3 w = world_.camera().screenToWorld(screen);
    const Vec2 p{w.x, w.y};
    collectDrawOrder();
    for (auto it = hitOrder_.rbegin(); it != hitOrder_.rend(); ++it) {
        GameObject& o = **it;
        if (o.removed()) continue;
        const Pressable what(o);
        if (what.buttonOn() && rectContains(o, p)) return &o;
        if (what.itemOn() && what.collider->containsWorldPoint(p)) return &o;
        if (what.image && what.image->enabled() && what.image->blocksPointer && rectContains(o, p))
            return &o;  // a blocking panel: the press stops here
    }
    return nullptr;
}

// Distance counts to the box's centre, not its edge, and a tie stays with the object drawn
// earlier. If the nearest one is covered at its centre, the press reaches nothing; no second
// choice is tried. exactHit() refills hitOrder_, so it must wait until the loop over that list has
// ended.
GameObject* PointerRouter::nearestWithinReach(Vec2 screen) const {
    collectDrawOrder();
    GameObject* nearest = nullptr;
    float best = 0;
    Vec2 bestCentre{};
    for (GameObject* o : hitOrder_) {
        if (o->removed()) continue;
        const Pressable what(*o);
        if (!what.buttonOn() && !what.itemOn()) continue;
        const auto box = reachBox(*o);
        if (!box || !box->contains(screen)) continue;
        const float d = std::hypot(box->centre.x - screen.x, box->centre.y - screen.y);
        if (!nearest || d < best) {
            nearest = o;
            best = d;
            bestCentre = box->centre;
        }
    }
    // Only something the child could press where it is drawn: not a thing under a panel.
    if (nearest && exactHit(bestCentre) != nearest) return nullptr;
    return nearest;
}

GameObject* PointerRouter::hitTest(Vec2 screen) const {
    if (GameObject* hit = exactHit(screen)) return hit;
    return nearestWithinReach(screen);
}

// Takes the upright box around the four transformed corners: with an unscaled, unturned camera, a
// 200 x 100 button turned by 90 degrees gives 100 x 200. Whether the button or collider is enabled
// plays no part here.
std::optional<ScreenBox> PointerRouter::targetBox(const GameObject& o) const {
    const Pressable what(o);
    Vec2 half, centre{0, 0};
    if (what.button) {
        half = {o.size().x / 2, o.size().y / 2};
    } else if (what.collider) {
        const Vec2 s = what.collider->effectiveSize();
        half = {s.x / 2, s.y / 2};
        centre = what.collider->offset;
    } else {
        return std::nullopt;
    }
    const Affine2D toScreen = world_.camera().worldToScreenMatrix() * o.worldMatrix();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first corner sets all four limits; starting from the zeros would stretch the box to the
    // canvas origin.
    bool first = true;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const Vec2 p = toScreen.apply({centre.x + sx * half.x, centre.y + sy * half.y});
            minX = first ? p.x : std::min(minX, p.x);
            maxX = first ? p.x : std::max(maxX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        }
    return ScreenBox{{(minX + maxX) / 2, (minY + maxY) / 2}, {maxX - minX, maxY - minY}};
}

std::optional<ScreenBox> PointerRouter::reachBox(const GameObject& o) const {
    auto box = targetBox(o);
    if (!box) return box;
    // A 40 x 120 box becomes 100 x 120: the short side grows, the long one stays.
    box->size.x = std::max(box->size.x, kMinReachPixels);
    box->size.y = std::max(box->size.y, kMinReachPixels);
    return box;
}

void PointerRouter::forget() {
    pressed_.reset();
    kind_ = Target::None;
    // With held_ off, handle() ignores the Up event that still follows the dropped press.
    held_ = false;
}

void PointerRouter::press(Vec2 at) {
    // Set even when the press hits nothing, so that further Down events are ignored until the
    // pointer is released.
    held_ = true;
    pressedThisFrame_ = true;
    GameObject* hit = hitTest(at);
    pressed_.reset();
    kind_ = Target::None;
    if (!hit) return;
    if (auto* b = hit->tryGet<Button>(); b && b->enabled()) {
        kind_ = Target::Button;
        pressed_ = hit->weak_from_this();
        // Kept for release() to put back; a scale of 2 with a pressedScale of 0.9 shows as 1.8
        // meanwhile.
        buttonScale_ = hit->localScale();
        hit->setLocalScale(buttonScale_ * b->pressedScale);
        world_.trace({{"ev", "press"}, {"object", hit->name()}});
        return;
    }
    if (!hasPointerHandler(*hit)) return;  // a blocking panel
    kind_ = Target::Item;
    // Set before the handlers run, so that one asking pressed() already finds this object.
    pressed_ = hit->weak_from_this();
    world_.trace({{"ev", "press"}, {"object", hit->name()}});
    tellHandlers(world_, *hit, "OnMouseDown", &PointerHandler::OnMouseDown);
}

void PointerRouter::dragStep() {
    // Buttons get no drag steps; they react to the release alone.
    if (kind_ != Target::Item) return;
    if (GameObject* o = pressed())
        tellHandlers(world_, *o, "OnMouseDrag", &PointerHandler::OnMouseDrag);
}

void PointerRouter::release(Vec2 at) {
    held_ = false;
    GameObject* o = pressed();
    const Target kind = kind_;
    // Cleared after pressed() and kind_ are read but before click() or a handler runs, so that
    // code called from there finds no press in progress.
    pressed_.reset();
    kind_ = Target::None;
    if (!o) return;  // nothing pressed, or the pressed item was removed or hidden meanwhile
    if (kind == Target::Button) {
        // Restored before the reach test, which must measure the button at full size, and also
        // when the pointer slid off and no tap follows.
        o->setLocalScale(buttonScale_);
        auto* b = o->tryGet<Button>();
        const Vec3 w = world_.camera().screenToWorld(at);
        const auto reach = reachBox(*o);
        if (b && b->enabled() && o->activeInHierarchy() &&
            (rectContains(*o, {w.x, w.y}) || (reach && reach->contains(at)))) {
            world_.trace({{"ev", "tap"}, {"object", o->name()}});
            b->click();
        }
        return;
    }
    world_.trace({{"ev", "release"}, {"object", o->name()}});
    tellHandlers(world_, *o, "OnMouseUp", &PointerHandler::OnMouseUp);
}

void PointerRouter::handle(const std::vector<PointerEvent>& events) {
    pressedThisFrame_ = false;
    for (const auto& e : events) {
        position_ = {e.x, e.y};
        switch (e.type) {
            case PointerEvent::Type::Down:
                if (!held_) press(position_);
                break;
            // A move changes position_ alone; however many arrive in a frame, the held item gets
            // one drag step below.
            case PointerEvent::Type::Move:
                break;
            case PointerEvent::Type::Up:
                if (held_) release(position_);
                break;
        }
    }
    // The drag step runs every frame while held after the press frame, moved or not.
    if (held_ && !pressedThisFrame_) dragStep();
}

// queue() replaces the waiting list rather than adding to it, so a frame's events must come in one
// call.
void PointerRouter::advance(double) {
    // Swapped out first: a handler that queues for the next frame must not lose its events.
    std::swap(handling_, queued_);
    queued_.clear();
    handle(handling_);
    handling_.clear();
}

// Queues before stepping because the router reads its events during the step; an empty list is
// passed on too and replaces any events still waiting.
void stepWithPointer(World& world, double seconds, const std::vector<PointerEvent>& events) {
    world.system<PointerRouter>().queue(events);
    world.step(seconds);
}

}  // namespace engine
