#pragma once
// The fixed order of the game's scenes: splash, menu, the four play scenes, and back to the
// menu on replay. Every forward step of a play-through keeps the music before it loads.
#include <string>

#include "platform/scene/component.h"

namespace game::scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kSelectionScene = "SelectionScene";
inline constexpr const char* kCuttingScene = "CuttingScene";
inline constexpr const char* kJuicemaking = "Juicemaking";
inline constexpr const char* kTopping = "Topping";

// The scene that follows `scene` in a play-through ("" after an unknown one): what the window
// prepares the pictures of while `scene` plays.
std::string sceneAfter(const std::string& scene);

// keep "bgsound" across scenes, then load the scene (the music object must be there).
void keepMusicThenLoad(const engine::Component& from, const std::string& scene);

}  // namespace game::scenes
