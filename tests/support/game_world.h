#pragma once
// A whole game world for tests: the real seams in their test forms (silent audio, a
// recording browser, a store in a temporary file, fixed reachability), the engine's and the
// game's components, and the real content folder. Drives the pointer like a child's finger.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game_run.h"
#include "platform/audio/silent_audio.h"
#include "platform/content/scene_loader.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/log.h"
#include "platform/device/reachability.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/world.h"

namespace testing_support {

// A content folder, searched before the game's own, that holds only an empty scene of this
// name: a scene's tests see it hand over without depending on how far the next scene is.
const std::filesystem::path& standInScene(const std::string& sceneName);

// Where a press on the named active object lands on the canvas: its collider's centre, or its
// own (fails the test, and answers far off the canvas, when there is none).
engine::Vec2 canvasPointOf(const engine::World& world, const std::string& name);

class GameWorld {
  public:
    // `extraContent` is searched before the game's own content (test scenes).
    explicit GameWorld(std::filesystem::path extraContent = {});
    ~GameWorld();

    engine::World& world() { return *world_; }
    game::GeneralScript& state() { return run_->state(); }
    engine::Log& log() { return log_; }
    engine::IntStore& store() { return *store_; }
    engine::RecordingBrowser& browser() { return *browser_; }
    engine::FixedReachability& reachability() { return reachability_; }
    engine::SilentAudio& audio() { return audio_; }
    const std::filesystem::path& prefsFile() const { return prefsFile_; }
    // Every trace event so far.
    const std::vector<engine::TraceEvent>& events() const { return events_; }
    std::vector<engine::TraceEvent> eventsOf(const std::string& kind) const;

    // Loads a scene at once (as the application does at start); fails the test on an error.
    void load(const std::string& scene);
    void frames(int n, std::vector<engine::PointerEvent> first = {});
    void seconds(double s);
    // Pointer, in the place where the named object is on screen.
    engine::Vec2 screenPointOf(const std::string& name) const;
    void press(const std::string& name);
    void pressAt(engine::Vec2 screen);
    void moveTo(const std::string& name);
    void moveToPoint(engine::Vec2 screen);
    void release();
    void tap(const std::string& name);
    // Press on the item, move onto the target over a few frames, release.
    void drag(const std::string& item, const std::string& target);
    engine::GameObject& find(const std::string& name) { return world_->find(name); }
    engine::GameObject* any(const std::string& name) { return world_->findAny(name); }
    bool active(const std::string& name) const { return world_->exists(name); }

    // A new store object on the same file and a new run of the game on it, as a later run of
    // the game would see them.
    void reopenStore();

  private:
    void startRun();
    std::filesystem::path dir_;
    std::filesystem::path prefsFile_;
    engine::Log log_;
    std::unique_ptr<engine::IntStore> store_;
    std::unique_ptr<engine::RecordingBrowser> browser_;
    engine::FixedReachability reachability_{true};
    engine::SilentAudio audio_;
    std::filesystem::path extraContent_;
    std::unique_ptr<game::GameRun> run_;
    engine::World* world_ = nullptr;
    std::vector<engine::TraceEvent> events_;
    engine::Vec2 pointer_{667, 375};
};

}  // namespace testing_support
