/*
 * Gives each engine test a world of its own, wired to simple services and stepped at a fixed 1/60
 * s a frame. A test stores scene text with scene(), loads it by name with load(), and then calls
 * frames() so that deferred work such as starts, removals and delayed calls can happen. Probes
 * created by the loader write "label: what" lines to one static journal, which can still be read
 * after they are gone. Trace events from the world are gathered apart from it, in trace_.
 */
#pragma once
// A small world for engine tests: in-memory scene files and a probe component whose
// operations record what happened, so each test reads like the behaviour it checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/silent_audio.h"
#include "platform/content/scene_loader.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/log.h"
#include "platform/device/reachability.h"
#include "platform/engine/frame_order.h"
#include "platform/input/pointer_router.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace engine_test {

// Records its calls in a shared journal; reaches out to the scene in the ways game code does.
class Probe : public engine::Component,
              public engine::PointerHandler,
              public engine::ContactHandler {
    JM_COMPONENT(Probe)
  public:
    // Shared by all probes in the process, because the loader creates them and the test has no
    // chance to hand each one a list. Lines of an earlier test would remain if the fixture's
    // constructor did not clear it.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "probe";
    bool body = false;
    std::string slideTarget;
    engine::ObjectRef other;

    // These names are what scene files use as keys and what events, slides and delayed calls use
    // to reach an operation, so renaming one breaks the scenes and calls that spell it out.
    void reflect(engine::Reflector& r) override {
        r.field("label", label);
        r.field("body", body);
        r.field("slideTarget", slideTarget);
        r.field("other", other);
        r.op("Ping", this, &Probe::Ping);
        r.op("Tapped", this, &Probe::Tapped);
        // Private, yet clip events and slides in the tests still reach it by name.
        r.op("Arrived", this, &Probe::Arrived, engine::Visibility::Private);
        r.op("FindMissingThenPing", this, &Probe::FindMissingThenPing);
        r.op("Hidden", this, &Probe::Hidden, engine::Visibility::Private);
    }
    void Awake() override { note("awake"); }
    void Start() override { note("start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { note("destroy"); }
    bool isBody() const override { return body; }
    void OnMouseDown() override { note("down"); }
    void OnMouseDrag() override { ++drags; }
    void OnMouseUp() override { note("up"); }
    void OnTriggerEnter(engine::GameObject& o) override { note("contact " + o.name()); }

    void Ping() { note("ping"); }
    void Tapped(engine::GameObject& button) { note("tapped by " + button.name()); }
    void Arrived() { note("arrived"); }
    void Hidden() { note("hidden op"); }
    // The lookup is expected to leave this method by an exception, so the note appears only if the
    // handler was wrongly allowed to go on.
    void FindMissingThenPing() {
        find("no such object");
        note("after the missing find");
    }
    void note(const std::string& what) { journal().push_back(label + ": " + what); }
    // Counted instead of journalled, so that comparing the whole journal does not depend on how
    // many frames ran.
    int updates = 0;
    int drags = 0;
};

class EngineTest : public ::testing::Test {
  protected:
    // The process id in the file name keeps test processes running side by side from sharing one
    // preferences file.
    EngineTest()
        : store_(std::filesystem::temp_directory_path() /
                     ("jm-engine-test-prefs-" + std::to_string(::getpid()) + ".json"),
                 log_),
          browser_(log_),
          registry_(engine::ComponentRegistry::withEngineComponents()),
          loader_(registry_, engine::AssetPaths{}),
          world_(engine::Services{&log_, &store_, &browser_, &reachability_, &audio_}) {
        engine::installFrameOrder(world_);
        Probe::journal().clear();
        // Must come before a scene naming "Probe" is loaded, or the loader would report an unknown
        // component.
        registry_.add<Probe>();
        // The returned text is the load error, and an empty one means success; that is why tests
        // compare load() with "".
        world_.setSceneSource([this](engine::World& w, const std::string& name) {
            auto it = scenes_.find(name);
            if (it == scenes_.end()) return name + ".json: cannot open the scene file";
            return loader_.loadText(w, it->second, name + ".json");
        });
        world_.setTraceSink([this](const engine::TraceEvent& e) { trace_.push_back(e); });
    }

    void scene(const std::string& name, const std::string& json) { scenes_[name] = json; }
    // Loads at once, unlike world_.loadScene, which waits for the end of the frame.
    std::string load(const std::string& name) { return world_.loadSceneNow(name); }
    // The pointer events go into the first frame only, so a press is not repeated in the frames
    // after it. With n of 0 nothing runs and the events are dropped.
    void frames(int n, std::vector<engine::PointerEvent> first = {}) {
        for (int i = 0; i < n; ++i)
            engine::stepWithPointer(world_, 1.0 / 60.0,
                                    i == 0 ? first : std::vector<engine::PointerEvent>{});
    }
    void pointer(engine::PointerEvent::Type type, engine::Vec2 at) {
        frames(1, {{type, at.x, at.y}});
    }
    // The screen point of a world position under the default camera.
    engine::Vec2 screen(float worldX, float worldY) {
        return world_.camera().worldToScreen({worldX, worldY, 0});
    }
    std::vector<std::string>& journal() { return Probe::journal(); }
    bool journalHas(const std::string& line) const {
        for (auto& l : Probe::journal())
            if (l == line) return true;
        return false;
    }
    int traceCount(const std::string& ev) const {
        int n = 0;
        // An event without an "ev" field reads as empty text instead of failing, and each match
        // adds 1.
        for (auto& e : trace_) n += e.value("ev", "") == ev;
        return n;
    }
    // Uses findAny so that inactive objects can be inspected too. The object must exist, as the
    // result is dereferenced directly.
    Probe& probe(const std::string& object) { return world_.findAny(object)->get<Probe>(); }

    // Declaration order matters: the store and the browser take the log when they are built, and
    // the world gets pointers to all five services, so these must be built before it and destroyed
    // after it.
    engine::Log log_;
    engine::IntStore store_;
    engine::RecordingBrowser browser_;
    engine::FixedReachability reachability_{true};
    engine::SilentAudio audio_;
    engine::ComponentRegistry registry_;
    engine::SceneLoader loader_;
    engine::World world_;
    std::map<std::string, std::string> scenes_;
    std::vector<engine::TraceEvent> trace_;
};

}  // namespace engine_test
