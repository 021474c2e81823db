#pragma once
// Base of every component, the engine's own (pictures, colliders, sounds…) and the game's
// (controllers and item components). A component lives on one object; the engine calls its
// wake-up, start and per-frame steps, and calls its operations by name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/reflect.h"

namespace engine {

class World;
class GameObject;

enum class SlideAxis { LocalX, LocalY, WorldX };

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
    // "slide N to … V in T s, then M": M is an operation of this component, by name.
    void slide(GameObject& object, SlideAxis axis, float to, float seconds,
               std::string_view thenOperation = {});
    void slideLocalX(GameObject& o, float to, float s, std::string_view then = {}) {
        slide(o, SlideAxis::LocalX, to, s, then);
    }
    void slideLocalY(GameObject& o, float to, float s, std::string_view then = {}) {
        slide(o, SlideAxis::LocalY, to, s, then);
    }
    void slideWorldX(GameObject& o, float to, float s, std::string_view then = {}) {
        slide(o, SlideAxis::WorldX, to, s, then);
    }
    // "fill N to F in T s"
    void fill(GameObject& object, float to, float seconds, std::string_view thenOperation = {});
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
};

// Declares the registered name of a component class.
#define JM_COMPONENT(Name)                               \
  public:                                                \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view typeName() const override {         \
        return kTypeName;                                \
    }

}  // namespace engine
