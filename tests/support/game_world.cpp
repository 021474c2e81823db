/*
 * Runs the game inside the test process and drives it with a simulated finger. A world gets its
 * own temporary folder, its services and then a run built on them. The pointer helpers and
 * seconds() end in frames(), which steps the world by a sixtieth of a second at a time. The world
 * pointer refers into the current run, so it is cleared before that run is destroyed. Trace events
 * gather in one list that outlives a restart, so tests see events from before and after it
 * together.
 */
#include "tests/support/game_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>

#include "game/game_components.h"
#include "game/state/general_script.h"
#include "platform/engine/frame_order.h"
#include "platform/input/pointer_router.h"
#include "platform/physics/box_collider.h"

namespace testing_support {

namespace {
engine::AssetPaths roots(const std::filesystem::path& extra) {
    engine::AssetPaths paths;
    if (!extra.empty()) paths.addRoot(extra);
    paths.addRoot(JM_SOURCE_CONTENT_DIR);
    paths.addRoot(JM_BUILD_ASSET_DIR);
    return paths;
}

// The process id separates test processes running at once, and the counter separates worlds within
// one process. The folder is emptied first, since an earlier process may have had the same id and
// left files behind.
std::filesystem::path freshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("jm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

const std::filesystem::path& standInScene(const std::string& sceneName) {
    // Made once per test process and gone with it: left behind, thousands of them made every
    // file in the temporary folder slower to reach, prefs saved there above all.
    struct StandIns {
        std::map<std::string, std::filesystem::path> paths;
        ~StandIns() {
            for (const auto& [scene, dir] : paths) {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        }
    };
    static StandIns made;
    // try_emplace tells whether the name is new, so a second request returns the stored path and
    // writes nothing. Map entries do not move when others are added, so references handed out
    // earlier stay valid.
    auto [it, fresh] = made.paths.try_emplace(sceneName);
    if (fresh) {
        it->second = std::filesystem::temp_directory_path() /
                     ("jm-standin-" + sceneName + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(it->second / "scenes");
        std::ofstream(it->second / "scenes" / (sceneName + ".json"))
            << R"({"scene": ")" << sceneName << R"(", "objects": [{"name": "Canvas"}]})";
    }
    return it->second;
}

// audio_ is declared before extraContent_, so it is built from the parameter before the parameter
// is moved from. Swapping the two members would give it a moved-from path.
GameWorld::GameWorld(std::filesystem::path extraContent)
    : dir_(freshDir()),
      prefsFile_(dir_ / "prefs.json"),
      audio_(roots(extraContent)),
      extraContent_(std::move(extraContent)) {
    store_ = std::make_unique<engine::IntStore>(prefsFile_, log_);
    browser_ = std::make_unique<engine::RecordingBrowser>(log_);
    startRun();
    // The sink reads world_ at each call, so it follows the game into a new run, and it drops
    // lines logged while world_ is null.
    log_.addSink([this](const std::string& line) {
        if (world_) world_->trace({{"ev", "log"}, {"line", line}});
    });
}

void GameWorld::startRun() {
    world_ = nullptr;
    run_.reset();
    run_ = std::make_unique<game::GameRun>(
        engine::Services{&log_, store_.get(), browser_.get(), &reachability_, &audio_},
        roots(extraContent_));
    world_ = &run_->world();
    world_->setTraceSink([this](const engine::TraceEvent& e) { events_.push_back(e); });
}

GameWorld::~GameWorld() {
    world_ = nullptr;
    run_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GameWorld::reopenStore() {
    // The run was given a raw pointer to the store, so it has to be gone before the store is
    // replaced.
    world_ = nullptr;
    run_.reset();
    store_ = std::make_unique<engine::IntStore>(prefsFile_, log_);
    startRun();
}

std::vector<engine::TraceEvent> GameWorld::eventsOf(const std::string& kind) const {
    std::vector<engine::TraceEvent> out;
    for (const auto& e : events_)
        if (e.value("ev", "") == kind) out.push_back(e);
    return out;
}

void GameWorld::load(const std::string& scene) {
    const std::string error = world_->loadSceneNow(scene);
    // A fatal assertion returns only from this function: the test is marked failed, but its body
    // goes on after load().
    ASSERT_EQ(error, "") << "loading " << scene;
}

void GameWorld::frames(int n, std::vector<engine::PointerEvent> first) {
    for (int i = 0; i < n; ++i) {
        engine::stepWithPointer(*world_, 1.0 / 60.0,
                                i == 0 ? first : std::vector<engine::PointerEvent>{});
    }
}

void GameWorld::seconds(double s) {
    // Rounds to the nearest whole frame: 0.33 s is 19.8 frames, and adding 0.5 before the cut
    // gives 20.
    frames(static_cast<int>(s * 60.0 + 0.5));
}

engine::Vec2 canvasPointOf(const engine::World& world, const std::string& name) {
    const engine::GameObject* o = world.tryFind(name);
    if (!o) {
        ADD_FAILURE() << "no active object named " << name;
        return {-1000, -1000};
    }
    engine::Vec2 local{0, 0};
    // The collider's offset is in the object's own coordinates, so it passes through the world
    // matrix along with the object's place.
    if (auto* c = o->tryGet<engine::BoxCollider>()) local = c->offset;
    const engine::Vec2 w = o->worldMatrix().apply(local);
    return world.camera().worldToScreen({w.x, w.y, 0});
}

engine::Vec2 GameWorld::screenPointOf(const std::string& name) const {
    return canvasPointOf(*world_, name);
}

void GameWorld::pressAt(engine::Vec2 screen) {
    pointer_ = screen;
    frames(1, {{engine::PointerEvent::Type::Down, screen.x, screen.y}});
}
void GameWorld::press(const std::string& name) {
    pressAt(screenPointOf(name));
}

void GameWorld::moveToPoint(engine::Vec2 screen) {
    pointer_ = screen;
    frames(1, {{engine::PointerEvent::Type::Move, screen.x, screen.y}});
}
void GameWorld::moveTo(const std::string& name) {
    moveToPoint(screenPointOf(name));
}

void GameWorld::release() {
    // Lifts where the finger last was, without looking up any object, so it works even if the
    // press hid or moved its target.
    frames(1, {{engine::PointerEvent::Type::Up, pointer_.x, pointer_.y}});
}

void GameWorld::tap(const std::string& name) {
    press(name);
    release();
}

void GameWorld::drag(const std::string& item, const std::string& target) {
    // Both places are read before the press, because pressing or dragging may move the objects.
    const engine::Vec2 from = screenPointOf(item);
    const engine::Vec2 to = screenPointOf(target);
    pressAt(from);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        // Dragging from x 100 to x 340 gives 120 at the first step, 220 at the sixth and 340 at
        // the twelfth, so the finger ends on the target itself.
        const float k = static_cast<float>(i) / kSteps;
        moveToPoint({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
    }
    frames(1);
    release();
}

}  // namespace testing_support
