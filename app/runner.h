#pragma once
// The executable's body: parse the command line, set up the seams, choose a backend, load
// the first scene and run frames until the game, the driver or a limit says stop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/driver.h"
#include "app/options.h"
#include "platform/backend/draw_list_builder.h"
#include "platform/content/component_registry.h"

namespace engine {
class World;
}

namespace app {

// Exit statuses of a run.
enum ExitStatus { kOk = 0, kFailed = 1, kUsage = 2, kTimeLimit = 3, kSceneError = 4 };

struct AppConfig {
    std::string firstScene = "Splash";
    std::function<void(engine::ComponentRegistry&)> registerComponents;
    // The robot player and the monkey, where the game provides them.
    std::function<std::unique_ptr<Driver>(const Options&, std::string& error)> makeAutoplay;
    std::function<std::unique_ptr<Driver>(const Options&, std::string& error)> makeMonkey;
    // Called once the world exists (advertising layers, overlays).
    std::function<void(engine::World&, const Options&)> onWorldReady;
    std::function<void(engine::DrawList&)> overlay;
    // Called before each frame with its pointer events; an overlay that is on top of the scene
    // takes the events that land on it out of the list.
    std::function<void(engine::World&, std::vector<engine::PointerEvent>&)> beforeFrame;
    std::function<void()> onShutdown;
    // The scene that usually follows a scene, and the pictures overlays can show: a window
    // makes their pictures ahead, while the game plays, rather than in the frame that needs them.
    std::function<std::string(const std::string&)> sceneAfter;
    std::function<std::vector<engine::PictureUse>()> overlayPictures;
};

int runApp(const std::vector<std::string>& args, const AppConfig& config);

}  // namespace app
