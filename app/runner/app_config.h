#pragma once
// What the game hands the runner: its first scene, its components, who plays it (the robot
// player and the monkey) and what lies over every scene.
#include <functional>
#include <string>

#include "app/seams/driver.h"
#include "app/seams/run_layer.h"
#include "platform/content/component_registry.h"

namespace app {

struct AppConfig {
    std::string firstScene = "Splash";
    std::function<void(engine::ComponentRegistry&)> registerComponents;
    // The robot player and the monkey, where the game provides them.
    MakeDriver makeAutoplay;
    MakeDriver makeMonkey;
    // What lies over every scene (the grown-ups' cards, the hand, switch play, the adverts).
    RunLayers layers;
    // The scene that usually follows a scene: a window makes its pictures (and the layers') ahead,
    // while the game plays, rather than in the frame that needs them.
    std::function<std::string(const std::string&)> sceneAfter;
};

}  // namespace app
