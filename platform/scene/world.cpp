/*
 * Runs the scene tree one frame at a time: step() moves the clock, runs the installed steps in
 * order, destroys what was queued and then swaps in a requested scene. Handlers may call remove()
 * or loadScene() in mid-pass because both only queue work. Objects are owned by roots_ or by their
 * parent's children_, while byName_ holds plain pointers that must leave the index when an object
 * goes. ComponentUpdates and ComponentAdvances call back here to run the component passes.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/device/log.h"
#include "platform/scene/component_passes.h"
#include "platform/scene/delayed_calls.h"
#include "platform/scene/missing_object.h"

namespace engine {

World::World(Services services) : services_(services) {}

World::~World() {
    // Components may reach the world while they go; take them down while it still stands.
    loading_ = true;
    auto roots = roots_;
    for (auto& r : roots) destroyNow(*r);
    roots_.clear();
}

DelayedCalls& World::delayedCalls() const {
    return system<DelayedCalls>();
}

Log& World::log() const {
    assert(services_.log && "World needs a log");
    return *services_.log;
}
IntStore& World::store() const {
    assert(services_.store && "World needs an integer store");
    return *services_.store;
}
Browser& World::browser() const {
    assert(services_.browser && "World needs a browser seam");
    return *services_.browser;
}
Reachability& World::reachability() const {
    assert(services_.reachability && "World needs a reachability seam");
    return *services_.reachability;
}
AudioDevice& World::audio() const {
    assert(services_.audio && "World needs an audio device");
    return *services_.audio;
}

GrownUps& World::grownUps() const {
    if (!services_.grownUps) throw MissingObject("grown-ups' gate");
    return *services_.grownUps;
}

void World::trace(TraceEvent event) const {
    if (!traceSink_) return;
    TraceEvent stamped;
    // Rounded to milliseconds, so 1/60 s is written as 0.017. The stamps go in first to lead the
    // ordered object; an event with its own "t" or "frame" key would overwrite them.
    stamped["t"] = std::round(time_ * 1000.0) / 1000.0;
    stamped["frame"] = frame_;
    for (auto& [key, value] : event.items()) stamped[key] = std::move(value);
    traceSink_(stamped);
}

void World::handlerEnded(std::string_view label, const std::string& missing) {
    if (services_.log) services_.log->debug(std::string(label) + " ended: missing " + missing);
    trace({{"ev", "handler_ended"}, {"handler", label}, {"missing", missing}});
}

// --- objects -------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
    // Ids rise by one and are not reused, so the lookups can take the lowest id as the oldest
    // object. The shared pointer stored below is the owner; the caller gets a plain reference.
    auto object = std::make_shared<GameObject>(*this, std::move(name), nextId_++);
    object->parent_ = parent;
    if (parent)
        parent->children_.push_back(object);
    else
        roots_.push_back(object);
    index(*object);
    return *object;
}

void World::index(GameObject& object) {
    byName_.emplace(object.name(), &object);
}

void World::unindex(GameObject& object) {
    auto [first, last] = byName_.equal_range(object.name());
    for (auto it = first; it != last; ++it) {
        if (it->second == &object) {
            byName_.erase(it);
            return;
        }
    }
}

GameObject* World::tryFind(std::string_view name) const {
    GameObject* best = nullptr;
    auto [first, last] = byName_.equal_range(std::string(name));
    for (auto it = first; it != last; ++it) {
        GameObject* o = it->second;
        // Names may repeat and multimap order says nothing about age, so the scan keeps the lowest
        // active id: of ids 4, 7 and 9 with 4 hidden, the result is 7.
        if (o->activeInHierarchy() && (!best || o->id() < best->id())) best = o;
    }
    return best;
}

GameObject& World::find(std::string_view name) const {
    if (auto* o = tryFind(name)) return *o;
    throw MissingObject("\"" + std::string(name) + "\"");
}

GameObject* World::findAny(std::string_view name) const {
    GameObject* best = nullptr;
    auto [first, last] = byName_.equal_range(std::string(name));
    for (auto it = first; it != last; ++it)
        if (!best || it->second->id() < best->id()) best = it->second;
    return best;
}

void World::remove(GameObject& object) {
    if (object.removed()) return;
    object.removePending_ = true;
    pendingRemovals_.push_back(object.weak_from_this());
}

void World::removeComponent(Component& component) {
    if (component.destroyPending_ || component.destroyed_) return;
    component.destroyPending_ = true;
    pendingComponentRemovals_.push_back(component.weak_from_this());
}

void World::keepAcrossScenes(GameObject& object) {
    if (object.kept_) return;
    object.kept_ = true;
    if (object.parent_) {  // only whole trees survive a load: lift it to the top
        auto& siblings = object.parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& p) { return p.get() == &object; });
        if (it != siblings.end()) {
            const Vec3 world = object.position();
            // Holds the object between leaving its siblings and joining roots_.
            auto keep = *it;
            siblings.erase(it);
            object.parent_ = nullptr;
            roots_.push_back(keep);
            object.setPosition(world);
        }
    }
}

void World::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // The erase below may drop the last owning reference while this function still uses the
    // object.
    auto keep = object.shared_from_this();
    // Children go first, so a parent's OnDestroy runs after theirs. The copy is needed because
    // each call erases from children_.
    for (auto& child : std::vector(object.children_)) destroyNow(*child);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        // Set before OnDestroy so that it runs once, even if a removal of the same component is
        // still queued.
        c->destroyed_ = true;
        runStep(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    object.destroyed_ = true;
    unindex(object);
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
    object.children_.clear();
}

void World::flushRemovals() {
    // Taking the queue first lets OnDestroy queue more without disturbing this loop. An object
    // queued by a component's OnDestroy here still goes in this flush, but one queued by an
    // object's OnDestroy waits for the next.
    auto components = std::move(pendingComponentRemovals_);
    pendingComponentRemovals_.clear();
    for (auto& weak : components) {
        auto c = weak.lock();
        if (!c || c->destroyed_) continue;
        c->destroyed_ = true;
        runStep(*c, "OnDestroy", [&] { c->OnDestroy(); });
        if (GameObject* owner = c->owner_) {
            auto& list = owner->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
    }
    auto objects = std::move(pendingRemovals_);
    pendingRemovals_.clear();
    for (auto& weak : objects)
        if (auto o = weak.lock()) destroyNow(*o);
}

void World::forEachObject(const std::function<void(GameObject&)>& f) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    // Depth first with an explicit stack. Children are pushed in reverse, so a root A with
    // children B and C is visited as A, B, C. f must not free objects still waiting on the stack.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        f(*o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

// Components of active objects, in draw order: the snapshot every pass walks.
void World::collectComponents(std::vector<Component*>& out) const {
    out.clear();
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // This leaves out the whole subtree, since children are pushed only further down. Disabled
        // components do get in; the start and update passes test enabled_ themselves.
        if (!o->active_ || o->destroyed_) continue;
        for (auto& c : o->components_) out.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

// --- scenes --------------------------------------------------------------------------------

void World::loadScene(std::string name) {
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
}

std::string World::loadSceneNow(const std::string& name) {
    pendingScene_ = name;
    hasPendingScene_ = true;
    performSceneLoad();
    return lastLoadError_;
}

void World::performSceneLoad() {
    // Cleared before the build, so a loadScene() made by a handler during this load stays pending
    // for the end of a later step.
    hasPendingScene_ = false;
    const std::string name = std::move(pendingScene_);
    if (!sceneSource_) {
        lastLoadError_ = "no scene source to load \"" + name + "\" from";
        return;
    }
    // Build the new scene beside the old one; only a complete build replaces it, so a broken
    // scene file leaves the running scene as it was.
    std::vector<std::shared_ptr<GameObject>> old;
    for (auto& r : roots_)
        if (!r->kept_) old.push_back(r);
    // createObject appends, so new roots start here. With 3 old roots, one of them kept, and 2 new
    // ones, created takes indexes 3 and 4, and roots_ ends as the kept root and the 2 new.
    const std::size_t firstNew = roots_.size();
    loading_ = true;
    lastLoadError_ = sceneSource_(*this, name);
    auto created =
        std::vector(roots_.begin() + static_cast<std::ptrdiff_t>(firstNew), roots_.end());
    if (!lastLoadError_.empty()) {
        for (auto& r : created) destroyNow(*r);
        loading_ = false;
        if (services_.log) services_.log->write("scene load failed: " + lastLoadError_);
        trace({{"ev", "scene_error"}, {"name", name}, {"error", lastLoadError_}});
        return;
    }
    // Everything not kept goes, with its tweens, pending calls and sounds.
    for (auto& r : old) destroyNow(*r);
    loading_ = false;
    // Steps hear of the change after the old objects have left and before new ones wake. Waking
    // earlier would let an old namesake with a lower id win in tryFind.
    for (auto& s : steps_) s.step->sceneLoaded();
    sceneName_ = name;
    // Wake-up steps for the new active objects, in file order.
    for (auto& r : created)
        if (!r->destroyed_) r->awakenIfActive();
    trace({{"ev", "scene"}, {"name", name}});
}

// --- the frame -----------------------------------------------------------------------------

void World::runStarts() {
    // Moved out so the walk does not depend on scratch_ while handlers run, then handed back for
    // runUpdates.
    auto list = std::move(scratch_);
    for (auto& c : list) {
        if (c->started_ || !c->enabled_ || c->removing() || !c->awoken_) continue;
        // An object hidden earlier in this pass starts when it is shown again.
        if (!c->owner_ || c->owner_->removed() || !c->owner_->activeInHierarchy()) continue;
        // Set before the call: a Start that ends on a missing object is not tried again, and the
        // component can still update from this frame on.
        c->started_ = true;
        runStep(*c, "Start", [&] { c->Start(); });
    }
    scratch_ = std::move(list);
}

// Walks the same snapshot as the starts: what started this frame also steps this frame.
void World::runUpdates() {
    auto list = std::move(scratch_);
    for (auto& c : list) {
        if (!c->started_ || !c->enabled_ || c->removing()) continue;
        if (!c->owner_ || !c->owner_->activeInHierarchy()) continue;
        runStep(*c, "Update", [&] { c->Update(); });
    }
    scratch_ = std::move(list);
}

void World::trackAdvancing(const std::shared_ptr<Component>& component) {
    if (component->as<Advancing>()) advancing_.push_back(component);
}

void World::advanceComponents() {
    std::erase_if(advancing_, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->destroyed_;
    });
    // By index over those tracked now: a step may attach components, which join next frame.
    const std::size_t count = advancing_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto c = advancing_[i].lock();
        // enabled_ and started_ are not asked here, so a disabled component on an active object
        // still advances.
        if (!c || c->removing() || !c->owner_ || !c->owner_->activeInHierarchy()) continue;
        c->as<Advancing>()->advance(delta_);
    }
}

void World::step(double seconds) {
    // The clock moves before the steps run, so they see the new time: the first call is frame 1,
    // and 30 calls of 1/60 s reach frame 30 at 0.5 s.
    delta_ = seconds;
    time_ += seconds;
    ++frame_;
    if (services_.log) services_.log->drain();
    for (auto& s : steps_) s.step->advance(seconds);
    flushRemovals();
    if (hasPendingScene_) performSceneLoad();
}

void ComponentUpdates::advance(double) {
    // One snapshot serves both passes; components attached during them wait for the next frame.
    world_.collectComponents(world_.scratch_);
    world_.runStarts();
    world_.runUpdates();
}

void ComponentAdvances::advance(double) {
    world_.advanceComponents();
}

}  // namespace engine
