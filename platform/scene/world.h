#pragma once
// The world: one scene at a time, the objects kept across scenes, and the frame loop that
// runs every handler the game has. It is an instance, so a test can hold two.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/frame_step.h"
#include "platform/scene/game_object.h"

namespace engine {

class Log;
class IntStore;
class Browser;
class Reachability;
class AudioDevice;
class DelayedCalls;
class GrownUps;

// The device and platform seams the game reaches through the world.
struct Services {
    Log* log = nullptr;
    IntStore* store = nullptr;
    Browser* browser = nullptr;
    Reachability* reachability = nullptr;
    AudioDevice* audio = nullptr;
    GrownUps* grownUps = nullptr;  // none: every way out stays shut
};

using TraceEvent = nlohmann::ordered_json;
using TraceSink = std::function<void(const TraceEvent&)>;
// Builds the objects of a named scene into the world; returns an error message or "".
using SceneSource = std::function<std::string(World&, const std::string& sceneName)>;

class World {
  public:
    explicit World(Services services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& find(std::string_view name) const;  // active objects only; throws MissingObject
    GameObject* tryFind(std::string_view name) const;
    bool exists(std::string_view name) const { return tryFind(name) != nullptr; }
    // Any object of that name, active or not (for tests, scripts and tools, not for game rules).
    GameObject* findAny(std::string_view name) const;
    void remove(GameObject& object);  // at the end of the frame; twice is harmless
    void removeComponent(Component& component);
    void keepAcrossScenes(GameObject& object);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // Calls f for every object in draw order (parents before children, file order).
    void forEachObject(const std::function<void(GameObject&)>& f) const;

    // --- scenes ---
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    void loadScene(std::string name);  // takes effect at the end of the frame
    // Loads at once (application start and tests); returns an error message or "".
    std::string loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& lastLoadError() const { return lastLoadError_; }
    bool loadingScene() const { return loading_; }

    // --- the frame: the installed steps in order, then removals, then a pending scene load ---
    void step(double seconds);
    // Installs the next step of the frame, made as S(world, args...); the world owns it.
    template <class S, class... Args>
    S& addStep(Args&&... args) {
        auto made = std::make_unique<S>(*this, std::forward<Args>(args)...);
        S& ref = *made;
        steps_.push_back({&typeid(S), std::move(made)});
        return ref;
    }
    // The installed step of that class; a world assembled without it is a programmer error.
    template <class S>
    S& system() const {
        for (const auto& s : steps_)
            if (same<S>(s.type)) return static_cast<S&>(*s.step);
        throw std::logic_error(std::string("this world has no frame step ") + typeid(S).name());
    }
    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }
    double deltaTime() const { return delta_; }

    // --- handlers: a missing object ends the handler and nothing else ---
    template <class F>
    void runHandler(std::string_view label, F&& handler) {
        try {
            handler();
        } catch (const MissingObject& e) {
            handlerEnded(label, e.missing());
        }
    }
    // The same for one step of a component; the label is only spelled out when needed.
    template <class F>
    void runStep(const Component& component, std::string_view step, F&& handler) {
        try {
            handler();
        } catch (const MissingObject& e) {
            handlerEnded(std::string(component.typeName()) + "." + std::string(step), e.missing());
        }
    }
    void handlerEnded(std::string_view label, const std::string& missing);

    // --- seams and subsystems ---
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    DelayedCalls& delayedCalls() const;
    Log& log() const;
    IntStore& store() const;
    Browser& browser() const;
    Reachability& reachability() const;
    AudioDevice& audio() const;
    bool hasStore() const { return services_.store != nullptr; }
    bool hasAudio() const { return services_.audio != nullptr; }

    // --- what the world's owner lends it for the run (the game's state), reached by type ---
    template <class T>
    void lend(T& thing) {
        for (auto& l : lent_)
            if (same<T>(l.type)) {
                l.thing = &thing;
                return;
            }
        lent_.push_back({&typeid(T), &thing});
    }
    // What was lent; a world assembled without it is a programmer error.
    template <class T>
    T& borrowed() const {
        for (const auto& l : lent_)
            if (same<T>(l.type)) return *static_cast<T*>(l.thing);
        throw std::logic_error(std::string("this world was lent no ") + typeid(T).name());
    }
    // The gate in front of every way out; throws MissingObject when the run has none, so a
    // handler that would leave the game ends there instead.
    GrownUps& grownUps() const;
    // Layers that sit between the game and a seam (the grown-ups' gate, sound that follows the
    // grown-ups' settings) are put in place before the first scene loads.
    void setGrownUps(GrownUps* grownUps) { services_.grownUps = grownUps; }
    void setAudio(AudioDevice* audio) { services_.audio = audio; }

    // --- trace: one JSON object per event, stamped with game time and frame ---
    void setTraceSink(TraceSink sink) { traceSink_ = std::move(sink); }
    bool tracing() const { return static_cast<bool>(traceSink_); }
    void trace(TraceEvent event) const;

    // Multi-touch switch; the engine routes one pointer either way, this records the request.
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool multiTouch() const { return multiTouch_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class ComponentUpdates;
    friend class ComponentAdvances;
    void index(GameObject& object);
    void unindex(GameObject& object);
    void destroyNow(GameObject& object);
    void flushRemovals();
    void performSceneLoad();
    void collectComponents(std::vector<Component*>& out) const;
    void runStarts();
    void runUpdates();
    void advanceComponents();
    void trackAdvancing(const std::shared_ptr<Component>& component);
    std::vector<std::weak_ptr<Component>> advancing_;

    Services services_;
    Camera camera_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::unordered_multimap<std::string, GameObject*> byName_;
    std::vector<std::weak_ptr<GameObject>> pendingRemovals_;
    std::vector<std::weak_ptr<Component>> pendingComponentRemovals_;
    // Asked on every slide, delayed call and state read: the address decides at once in one
    // executable, and the comparison of names only runs where the address differs.
    template <class T>
    static bool same(const std::type_info* type) {
        return type == &typeid(T) || *type == typeid(T);
    }
    struct InstalledStep {
        const std::type_info* type;
        std::unique_ptr<FrameStep> step;
    };
    std::vector<InstalledStep> steps_;
    struct Lent {
        const std::type_info* type;
        void* thing;
    };
    std::vector<Lent> lent_;
    SceneSource sceneSource_;
    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::string lastLoadError_;
    bool loading_ = false;
    TraceSink traceSink_;
    std::uint64_t nextId_ = 1;
    double time_ = 0, delta_ = 0;
    std::uint64_t frame_ = 0;
    bool multiTouch_ = true;
    // Plain pointers: components are freed only at the end of a frame (removals, a scene load),
    // after every pass that walks this snapshot, so holding them here costs no counting.
    mutable std::vector<Component*> scratch_;
};

}  // namespace engine
