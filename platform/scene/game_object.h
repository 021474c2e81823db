#pragma once
// A named scene object: active flag, transform, size, children and components.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/missing_object.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(World& world, std::string name, std::uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    World& world() const { return *world_; }

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::string path() const;  // "Canvas/panel/item", for messages

    // --- active flag: show N / hide N ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // Marked for removal at the end of the frame (or already gone).
    bool removed() const { return removePending_ || destroyed_; }
    bool destroyed() const { return destroyed_; }
    bool kept() const { return kept_; }

    // --- transform (local values relative to the parent; world through the camera's units) ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localRotation() const { return localRotation_; }  // degrees about x, y, z
    void setLocalRotation(Vec3 r) { localRotation_ = r; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec2 size() const { return size_; }  // the rectangle pictures and colliders span
    void setSize(Vec2 s) { size_ = s; }
    Affine2D localMatrix() const;
    Affine2D worldMatrix() const;
    Vec3 position() const;  // world position; z is the sum of local z values
    void setPosition(Vec3 world);

    // --- components ---
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class C>
    C* tryGet() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* typed = c->template as<C>()) return typed;
        return nullptr;
    }
    template <class C>
    C& get() const {
        if (auto* c = tryGet<C>()) return *c;
        throw MissingObject(std::string(C::kTypeName) + " on \"" + name_ + "\"");
    }
    Component* findComponent(std::string_view typeName) const;
    // "attach a C component to N"
    template <class C>
    C& add() {
        auto component = std::make_shared<C>();
        C& ref = *component;
        attach(component);
        return ref;
    }
    void attach(std::shared_ptr<Component> component);

  private:
    friend class World;
    void awakenIfActive();
    World* world_;
    std::string name_;
    std::uint64_t id_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool kept_ = false;
    bool removePending_ = false;
    bool destroyed_ = false;
    Vec3 localPosition_{};
    Vec3 localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Vec2 size_{100, 100};
};

}  // namespace engine
