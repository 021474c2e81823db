#pragma once
// What one scene brings to the game's shared mechanisms: its name, the state record's level
// while it plays, its drop, press and release rules, the moves the guide offers, the operations
// its drop targets and its clips' endings take by name, and its components. Each scene makes its
// own entry beside its rules (scenes/NAME/entry.cpp); the scene registry (game/scene_registry.cpp)
// gathers them, and the mechanisms ask it for the scene playing, naming none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class Reflector;
class World;
}  // namespace engine

namespace game {

class Drag;
class HandleAnimation;
class HandleCollision;
namespace guide {
struct Candidate;
struct Choices;
}  // namespace guide

struct SceneEntry {
    std::string_view name;   // its scene file
    std::string_view level;  // the state record's level while it plays; empty: it sets none
    void (*drop)(HandleCollision& target, engine::GameObject& item) = nullptr;
    void (*press)(Drag& drag) = nullptr;
    void (*release)(Drag& drag) = nullptr;
    void (*moves)(const engine::World& world, const guide::Choices& choices,
                  std::vector<guide::Candidate>& out) = nullptr;
    // Operations every drop target offers the scene files and clips by name.
    void (*dropTargetOperations)(HandleCollision& target, engine::Reflector& r) = nullptr;
    // Operations the clips call by name when they end.
    void (*clipEndings)(HandleAnimation& clips, engine::Reflector& r) = nullptr;
    void (*registerComponents)(engine::ComponentRegistry& registry) = nullptr;
};

// Every scene's entry, in the order of play.
const std::vector<SceneEntry>& sceneEntries();

// The entry of the scene playing at that level, or of that scene file; null for none.
const SceneEntry* sceneAtLevel(const std::optional<std::string>& level);
const SceneEntry* sceneNamed(std::string_view name);

}  // namespace game
