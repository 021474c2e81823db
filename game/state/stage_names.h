#pragma once
// The game's scenes by the names of their files, and what the state record's level says while
// each play scene runs (traces and scripts read both as they are).
namespace game::scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kSelectionScene = "SelectionScene";
inline constexpr const char* kCuttingScene = "CuttingScene";
inline constexpr const char* kJuicemaking = "Juicemaking";
inline constexpr const char* kTopping = "Topping";

inline constexpr const char* kSelectionLevel = "SelectionScene";
inline constexpr const char* kCuttingLevel = "CuttingScene";
inline constexpr const char* kJuiceLevel = "juicemaking";

}  // namespace game::scenes
