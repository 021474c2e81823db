#pragma once
// Base of every component, the engine's own (pictures, colliders, sounds…) and the game's
// (controllers and item components). A component lives on one object; the engine calls its
// wake-up, start and per-frame steps, and calls its operations by name.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/reflect.h"

namespace engine {

class World;
class GameObject;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The registered class name, as scene files and traces spell it.
    virtual std::string_view typeName() const = 0;
    // Settings and operations, for the loader and for calls by name.
    virtual void reflect(Reflector&) {}

    virtual void Awake() {}   // wake-up: when the object is first active in its scene
    virtual void Start() {}   // before the first per-frame step
    virtual void Update() {}  // per-frame step, only while enabled
    virtual void OnDestroy() {}
    // A moving body starts trigger contacts (the draggable items).
    virtual bool isBody() const { return false; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool destroyed() const { return destroyed_; }
    // Marked for removal at the end of the frame, or gone: it takes part in no further pass.
    bool removing() const { return destroyPending_ || destroyed_; }
    bool started() const { return started_; }

    // This component as a C (its own class, one it derives from or an interface it implements),
    // or nullptr. The engine's passes ask every component what it is on every frame, and a
    // failed dynamic_cast compares type names all the way up; the answer never changes, so each
    // is worked out once and remembered.
    template <class C>
    C* as() const {
        using Plain = std::remove_cv_t<C>;
        const std::type_info* type = &typeid(Plain);
        for (std::size_t i = 0; i < castCount_; ++i)
            if (casts_[i].type == type) return static_cast<Plain*>(casts_[i].target);
        Plain* found = dynamic_cast<Plain*>(const_cast<Component*>(this));
        if (castCount_ < casts_.size()) casts_[castCount_++] = {type, found};
        return found;
    }

    GameObject& gameObject() const;  // throws MissingObject once this component is gone
    GameObject* owner() const { return destroyed_ ? nullptr : owner_; }
    World& world() const { return *world_; }

    // Calls an operation of this component by name; false when there is none.
    bool call(std::string_view operation, GameObject* argument = nullptr);
    bool hasOperation(std::string_view operation);

    // --- The scene operations, as game code writes them ---------------------------------
    GameObject& find(std::string_view name) const;  // throws MissingObject
    bool exists(std::string_view name) const;
    void remove(GameObject& object) const;
    void removeComponent(Component& component) const;
    void keepAcrossScenes(GameObject& object) const;
    void loadScene(const std::string& name) const;
    void invoke(std::string_view operation, double delaySeconds);  // "after T s call M"
    void log(const std::string& line) const;

  private:
    friend class GameObject;
    friend class World;
    World* world_ = nullptr;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    struct Cast {
        const std::type_info* type = nullptr;
        void* target = nullptr;
    };
    // A component is asked about the few engine classes its passes look for.
    mutable std::array<Cast, 6> casts_{};
    mutable std::size_t castCount_ = 0;
};

// Declares the registered name of a component class.
#define JM_COMPONENT(Name)                               \
  public:                                                \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view typeName() const override {         \
        return kTypeName;                                \
    }

}  // namespace engine
