/*
 * Lets a component be driven by operation name and gives game code short forms of the world's
 * scene operations. A name is looked up by running the component's own reflect() over an
 * OperationFinder, and the operation found is run through the world's runHandler(). The world and
 * owner pointers are set by GameObject::attach(), so the forwarding methods must not be used
 * before that, for instance in a constructor.
 */
#include "platform/scene/component.h"

#include "platform/device/log.h"
#include "platform/scene/delayed_calls.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
// Finds one operation by name through the component's own description of itself.
class OperationFinder : public Reflector {
  public:
    explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
    void operation(const Operation& op) override {
        // The first match wins, and it is copied so that it can still be called after reflect()
        // has returned.
        if (!found && op.name == wanted_) found = op;
    }
    std::optional<Operation> found;

  private:
    std::string_view wanted_;
};
}  // namespace

GameObject& Component::gameObject() const {
    if (destroyed_ || !owner_)
        throw MissingObject("object of a removed " + std::string(typeName()));
    return *owner_;
}

bool Component::hasOperation(std::string_view operation) {
    OperationFinder finder(operation);
    reflect(finder);
    return finder.found.has_value();
}

bool Component::call(std::string_view operation, GameObject* argument) {
    OperationFinder finder(operation);
    reflect(finder);
    if (!finder.found) return false;
    // An operation that needs an object is refused without one, with the same false as an unknown
    // name; hasOperation() does not make this check.
    if (finder.found->takesObject && !argument) return false;
    // The operation may drop the last other owner of this component, so a reference is held until
    // it returns.
    auto keepAlive = shared_from_this();
    world_->runHandler(std::string(typeName()) + "." + std::string(operation),
                       [&] { finder.found->call(argument); });
    return true;
}

GameObject& Component::find(std::string_view name) const {
    return world_->find(name);
}
bool Component::exists(std::string_view name) const {
    return world_->exists(name);
}
void Component::remove(GameObject& object) const {
    world_->remove(object);
}
void Component::removeComponent(Component& component) const {
    world_->removeComponent(component);
}
void Component::keepAcrossScenes(GameObject& object) const {
    world_->keepAcrossScenes(object);
}
void Component::loadScene(const std::string& name) const {
    world_->loadScene(name);
}
void Component::log(const std::string& line) const {
    world_->log().write(line);
}

// The name is not checked here but when the call falls due. At world time 2, a delay of 1.5 is
// stored as due at 3.5.
void Component::invoke(std::string_view operation, double delaySeconds) {
    world_->delayedCalls().schedule(shared_from_this(), std::string(operation),
                                    world_->time() + delaySeconds);
}

}  // namespace engine
