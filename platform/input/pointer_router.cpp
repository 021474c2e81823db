#include "platform/input/pointer_router.h"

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
    const Vec2 local = o.worldMatrix().inverse().apply(worldPoint);
    const Vec2 s = o.size();
    return std::abs(local.x) <= s.x / 2 && std::abs(local.y) <= s.y / 2;
}

template <class Method>
void tellHandlers(World& world, GameObject& o, const char* label, Method method) {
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

GameObject* PointerRouter::hitTest(Vec2 screen) const {
    const Vec3 w = world_.camera().screenToWorld(screen);
    const Vec2 p{w.x, w.y};
    // Draw order, leaving out hidden branches whole: the robot asks this every frame it waits.
    std::vector<GameObject*>& order = hitOrder_;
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
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.push_back(it->get());
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject& o = **it;
        if (o.removed()) continue;
        // One look at the components for all the questions below: the first of each kind.
        const Button* b = nullptr;
        const BoxCollider* c = nullptr;
        const Image* img = nullptr;
        bool handler = false;
        for (const auto& component : o.components()) {
            if (component->destroyed()) continue;
            if (!b) b = component->as<Button>();
            if (!c) c = component->as<BoxCollider>();
            if (!img) img = component->as<Image>();
            handler = handler || component->as<PointerHandler>();
        }
        if (b && b->enabled() && rectContains(o, p)) {
            // Like a real UI, a button hears taps through its picture: picture off, no tap.
            if (!img || img->enabled()) return &o;
        }
        if (c && c->enabled() && handler && c->containsWorldPoint(p)) return &o;
        if (img && img->enabled() && img->blocksPointer && rectContains(o, p))
            return &o;  // a blocking panel: the press stops here
    }
    return nullptr;
}

void PointerRouter::forget() {
    pressed_.reset();
    kind_ = Target::None;
    held_ = false;
}

void PointerRouter::press(Vec2 at) {
    held_ = true;
    pressedThisFrame_ = true;
    GameObject* hit = hitTest(at);
    pressed_.reset();
    kind_ = Target::None;
    if (!hit) return;
    if (auto* b = hit->tryGet<Button>(); b && b->enabled()) {
        kind_ = Target::Button;
        pressed_ = hit->weak_from_this();
        buttonScale_ = hit->localScale();
        hit->setLocalScale(buttonScale_ * b->pressedScale);
        world_.trace({{"ev", "press"}, {"object", hit->name()}});
        return;
    }
    if (!hasPointerHandler(*hit)) return;  // a blocking panel
    kind_ = Target::Item;
    pressed_ = hit->weak_from_this();
    world_.trace({{"ev", "press"}, {"object", hit->name()}});
    tellHandlers(world_, *hit, "OnMouseDown", &PointerHandler::OnMouseDown);
}

void PointerRouter::dragStep() {
    if (kind_ != Target::Item) return;
    if (GameObject* o = pressed())
        tellHandlers(world_, *o, "OnMouseDrag", &PointerHandler::OnMouseDrag);
}

void PointerRouter::release(Vec2 at) {
    held_ = false;
    GameObject* o = pressed();
    const Target kind = kind_;
    pressed_.reset();
    kind_ = Target::None;
    if (!o) return;  // nothing pressed, or the pressed item was removed or hidden meanwhile
    if (kind == Target::Button) {
        o->setLocalScale(buttonScale_);
        auto* b = o->tryGet<Button>();
        const Vec3 w = world_.camera().screenToWorld(at);
        if (b && b->enabled() && o->activeInHierarchy() && rectContains(*o, {w.x, w.y})) {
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

void PointerRouter::advance(double) {
    // Swapped out first: a handler that queues for the next frame must not lose its events.
    std::swap(handling_, queued_);
    queued_.clear();
    handle(handling_);
    handling_.clear();
}

void stepWithPointer(World& world, double seconds, const std::vector<PointerEvent>& events) {
    world.system<PointerRouter>().queue(events);
    world.step(seconds);
}

}  // namespace engine
