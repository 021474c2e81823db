// Engine figures: find by name, one busy frame, loading the game's scene files, and asking a
// scene what its stage waits for (the helping hand does that every frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game_components.h"
#include "game/game_run.h"
#include "game/guide/next_move.h"
#include "game/state/general_script.h"
#include "platform/audio/silent_audio.h"
#include "platform/content/scene_loader.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/log.h"
#include "platform/device/reachability.h"
#include "platform/engine/frame_order.h"
#include "platform/motion/motion.h"
#include "platform/motion/tweens.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace {

// A component that only slides things, to give tweens an owner.
class Slider : public engine::Component {
    JM_COMPONENT(Slider)
};

struct Seams {
    engine::Log log;
    engine::IntStore store{std::filesystem::temp_directory_path() / "jm-bench-prefs.json", log};
    engine::RecordingBrowser browser{log};
    engine::FixedReachability reachability{true};
    engine::SilentAudio audio;
    engine::World world{engine::Services{&log, &store, &browser, &reachability, &audio}};
    Seams() { engine::installFrameOrder(world); }
};

void BM_FindByName(benchmark::State& state) {
    Seams s;
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("object" + std::to_string(i));
    for (const auto& name : names) s.world.createObject(name);
    // The same 256 names, spread over all objects, looked up again and again: the figure is the
    // lookup itself, not the cost of making names or of cache misses on the names.
    std::vector<std::string> probes;
    for (std::size_t k = 0; k < 256; ++k) probes.push_back(names[k * names.size() / 256]);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.world.tryFind(probes[i++ % probes.size()]));
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindByName)->Arg(200)->Arg(2000)->Arg(20000)->Complexity();

// 600 objects under a canvas, a third with pictures and colliders, 75 slides and 75 hint
// motions running: the busiest frame the game can make, and more.
void BM_BusyFrame(benchmark::State& state) {
    Seams s;
    engine::GameObject& canvas = s.world.createObject("Canvas");
    canvas.setLocalScale({1.0f / 75, 1.0f / 75, 1});
    auto& owner = canvas.add<Slider>();
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 600; ++i) {
        engine::GameObject& o = s.world.createObject("item" + std::to_string(i), &canvas);
        o.setLocalPosition(
            {static_cast<float>(i % 40) * 30 - 600, static_cast<float>(i / 40) * 40 - 300, 0});
        if (i % 3 == 0) {
            o.add<engine::Image>().picture = "pictures/fruit/cherry_1.svg";
            o.add<engine::BoxCollider>();
        }
        objects.push_back(&o);
    }
    auto refill = [&] {
        for (int i = 0; i < 75; ++i)
            engine::slideLocalX(owner, *objects[static_cast<std::size_t>(i)], 500, 1000);
    };
    refill();
    for (int i = 0; i < 75; ++i) {
        engine::MotionRequest r;
        r.kind = i % 2 ? engine::MotionKind::Rotation : engine::MotionKind::Scale;
        r.target = {1.2f, 1.2f, 10};
        r.loop = engine::LoopMode::PingPong;
        r.ease = engine::Ease::easeInOutSine;
        s.world.system<engine::TweenSystem>().startMotion(
            *objects[static_cast<std::size_t>(300 + i)], r);
    }
    for (auto _ : state) s.world.step(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(s.world.system<engine::TweenSystem>().running());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state, std::string scene) {
    engine::ComponentRegistry registry = engine::ComponentRegistry::withEngineComponents();
    game::registerGameComponents(registry);
    engine::SceneLoader loader(registry, engine::AssetPaths{{JM_SOURCE_CONTENT_DIR}});
    // One loader for every load, as in a run (its cache of parsed files stays warm), and a fresh
    // world each time with the run's records lent to it as a run would lend them.
    for (auto _ : state) {
        state.PauseTiming();
        game::GeneralScript gameState;
        game::KeptControllers kept;
        auto s = std::make_unique<Seams>();
        s->world.lend(gameState);
        s->world.lend(kept);
        s->world.setSceneSource(loader.source());
        state.ResumeTiming();
        const std::string error = s->world.loadSceneNow(scene);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

const int registered = [] {
    const auto dir = std::filesystem::path(JM_SOURCE_CONTENT_DIR) / "scenes";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        benchmark::RegisterBenchmark(("BM_LoadScene/" + name).c_str(), BM_LoadScene, name)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

// The scene a few seconds in, its panels at rest and waiting for the child: the juice scene
// tries the most moves before it finds the one it waits for.
void BM_NextMove(benchmark::State& state, std::string scene) {
    Seams s;
    game::GameRun run(engine::Services{&s.log, &s.store, &s.browser, &s.reachability, &s.audio},
                      engine::AssetPaths{{JM_SOURCE_CONTENT_DIR}});
    engine::World& world = run.world();
    run.state().selecteditem = std::string("cherry");
    run.state().glass = std::string("glass2");
    if (const std::string error = world.loadSceneNow(scene); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) world.step(1.0 / 60.0);
    const game::guide::Choices choices;
    for (auto _ : state) benchmark::DoNotOptimize(game::guide::nextMove(world, choices));
}
BENCHMARK_CAPTURE(BM_NextMove, SelectionScene, std::string("SelectionScene"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NextMove, Juicemaking, std::string("Juicemaking"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NextMove, Topping, std::string("Topping"))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
