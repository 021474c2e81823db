#pragma once
// A reference to a scene object set in scene content. It does not keep the object alive;
// using it after the object is gone ends the handler like any failed lookup.
#include <memory>
#include <string>

#include "platform/scene/missing_object.h"

namespace engine {

class GameObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(const std::shared_ptr<GameObject>& object, std::string name)
        : object_(object), name_(std::move(name)) {}

    GameObject& get() const;  // throws MissingObject when unset or gone
    GameObject* operator->() const { return &get(); }
    GameObject* tryGet() const;
    bool valid() const { return tryGet() != nullptr; }
    const std::string& name() const { return name_; }

  private:
    std::weak_ptr<GameObject> object_;
    std::string name_;
};

}  // namespace engine
