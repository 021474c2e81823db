// Any bytes as a scene file: the load ends in a scene or in one message, never in a crash, a
// hang or memory without end. The game's own components are registered, as in a real run, and
// the loaded scene plays its first frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game_components.h"
#include "platform/content/scene_loader.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::ComponentRegistry registry = [] {
        auto r = engine::ComponentRegistry::withEngineComponents();
        game::registerGameComponents(r);
        return r;
    }();
    static const engine::SceneLoader loader(registry, engine::AssetPaths{});
    const std::string text(reinterpret_cast<const char*>(data), size);

    fuzz::FuzzWorld w;
    w.world.setSceneSource([&](engine::World& world, const std::string&) {
        return loader.loadText(world, text, "fuzz.json");
    });
    const std::string error = w.world.loadSceneNow("Fuzz");
    if (error.empty()) w.world.step(1.0 / 60.0);
    // A failed load says where: the file's name starts every message.
    if (!error.empty() && error.rfind("fuzz.json: ", 0) != 0) __builtin_trap();
    return 0;
}
