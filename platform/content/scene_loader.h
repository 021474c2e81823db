#pragma once
// Builds a scene from its file, content/scenes/<name>.json. Any fault in the file (bad JSON,
// an unknown component, field, operation or object reference) fails the whole load with one
// message naming the file and the place, and leaves nothing half-built behind.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/component_registry.h"
#include "platform/device/asset_paths.h"
#include "platform/scene/world.h"

namespace engine {

class World;

class SceneLoader {
  public:
    SceneLoader(const ComponentRegistry& registry, AssetPaths assets)
        : registry_(registry), assets_(std::move(assets)) {}

    // Loads the named scene into the world; returns "" or "file: place: what went wrong".
    std::string load(World& world, const std::string& sceneName) const;
    // Loads from a file or from text already read (tests, tools).
    std::string loadFile(World& world, const std::filesystem::path& file) const;
    std::string loadText(World& world, const std::string& text, const std::string& label) const;
    // Resolves templates and variables: what the loader builds objects from.
    static nlohmann::json expand(nlohmann::json scene);

    std::filesystem::path sceneFile(const std::string& sceneName) const;
    SceneSource source() const {
        return [this](World& w, const std::string& name) { return load(w, name); };
    }

  private:
    struct Expanded {
        std::string text;
        nlohmann::json expanded;
    };
    const ComponentRegistry& registry_;
    AssetPaths assets_;
    mutable std::map<std::string, Expanded> expanded_;  // by file, as last loaded
};

}  // namespace engine
