#pragma once
// The backends this build has, by name, in the order the game prefers them: each says whether
// it can serve a run's options and makes itself. `--backend NAME` picks one; without it the
// first that can serve the options is taken (a window, or with --headless an offscreen canvas
// for screenshots, or plain headless).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options/options.h"
#include "platform/backend/backend.h"
#include "platform/device/asset_paths.h"

namespace app {

struct BackendNeeds {
    const Options& options;
    const engine::AssetPaths& assets;
    std::function<void(const std::string&)> logLine;
};

// The game's name in the language shown: the window's title, as the launcher entry names it.
std::string windowTitle();

struct BackendEntry {
    const char* name;
    // Whether this backend, when nobody names one, is the one for these options.
    bool (*suits)(const Options&);
    // Throws std::runtime_error when the device is not there (no display).
    std::unique_ptr<engine::Backend> (*create)(const BackendNeeds&);
};

const std::vector<BackendEntry>& builtBackends();
// "headless, offscreen, window": for the message that answers an unknown name.
std::string builtBackendNames();

// The backend for a run: the one named, or the first that suits the options. Null with a
// message in `error` when the name is unknown or nothing built suits.
const BackendEntry* chooseBackend(const Options& options, std::string& error);

}  // namespace app
