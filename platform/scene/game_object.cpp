/*
 * Implements the scene object's place in the tree, its transform and its components. Active state
 * and world transforms are worked out by walking up the parents at each request, so nothing cached
 * has to be refreshed when a parent changes. Components wake either in attach() or later in
 * awakenIfActive(), and awoken_ keeps the two from waking one twice. ObjectRef, at the end, turns
 * a weak reference into a usable object.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id) {}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    // Setting the same value again does nothing, and hiding an object runs no component code.
    if (active_ == active) return;
    active_ = active;
    if (active) awakenIfActive();
}

// Components on an object that was inactive wake when the object is first shown.
void GameObject::awakenIfActive() {
    if (world_->loadingScene() || !activeInHierarchy()) return;
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_) continue;
        order.push_back(o);
        // Children are pushed in reverse so that they come off the stack in their own order,
        // parents first: A with child A1, then B, gives A, A1, B.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    for (GameObject* o : order) {
        // Iterates over a copy, since an Awake() may attach components to this object and move the
        // vector's storage.
        auto components = o->components_;
        for (auto& c : components) {
            if (c->awoken_ || c->destroyed_) continue;
            // Set before the call, so an Awake() that leads back here does not run a second time.
            c->awoken_ = true;
            world_->runHandler(std::string(c->typeName()) + ".Awake", [&] { c->Awake(); });
        }
    }
}

Affine2D GameObject::localMatrix() const {
    return Affine2D::trs(localPosition_.x, localPosition_.y, localRotation_.z, localScale_.x,
                         localScale_.y);
}

Affine2D GameObject::worldMatrix() const {
    // The parent's matrix stands on the left, so the local transform is applied first.
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 GameObject::position() const {
    const Affine2D m = worldMatrix();
    float z = 0;
    // The 2D matrix carries no depth, so z is summed separately and parents' scale and rotation do
    // not touch it.
    for (const GameObject* o = this; o; o = o->parent_) z += o->localPosition_.z;
    return {m.tx, m.ty, z};
}

void GameObject::setPosition(Vec3 world) {
    const float parentZ = parent_ ? parent_->position().z : 0;
    Vec2 local{world.x, world.y};
    // With a parent at (10, 0), z 1 and scale 2, world (14, 6, 3) becomes local (2, 3, 2). A
    // parent scaled to zero has no inverse, and x and y become 0.
    if (parent_) local = parent_->worldMatrix().inverse().apply(local);
    localPosition_ = {local.x, local.y, world.z - parentZ};
}

Component* GameObject::findComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> component) {
    // The links and the list entry come before Awake(), which may already use them. On an active
    // object outside loading, Awake() has run by the time add() returns, so settings made on its
    // result come later.
    component->world_ = world_;
    component->owner_ = this;
    components_.push_back(component);
    world_->trackAdvancing(component);
    if (!world_->loadingScene() && activeInHierarchy()) {
        component->awoken_ = true;
        world_->runHandler(std::string(component->typeName()) + ".Awake",
                           [&] { component->Awake(); });
    }
}

GameObject& ObjectRef::get() const {
    if (auto* o = tryGet()) return *o;
    throw MissingObject(name_.empty() ? "unset object reference" : "\"" + name_ + "\"");
}

GameObject* ObjectRef::tryGet() const {
    auto locked = object_.lock();
    // A destroyed object counts as gone even while something else still holds it; one only marked
    // for removal is still returned.
    if (!locked || locked->destroyed()) return nullptr;
    return locked.get();  // the world owns it; the lock only proves it is still there
}

}  // namespace engine
