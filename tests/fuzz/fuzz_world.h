#pragma once
// A world with every seam a stand-in, for fuzz targets: nothing reaches a screen, a speaker, a
// browser or the real stored values. It is a run of the game's own, so the game's components
// find their state; the targets bring their own scene source.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/game_run.h"
#include "platform/audio/silent_audio.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/log.h"
#include "platform/device/reachability.h"
#include "platform/scene/world.h"

namespace fuzz {

inline std::filesystem::path scratchFile(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("jm-fuzz-" + what + "-" + std::to_string(::getpid()));
}

struct FuzzWorld {
    engine::Log log;
    engine::IntStore store{scratchFile("prefs.json"), log};
    engine::RecordingBrowser browser{log};
    engine::FixedReachability reachability{false};
    engine::SilentAudio audio{engine::AssetPaths{}};
    game::GameRun run{engine::Services{&log, &store, &browser, &reachability, &audio},
                      engine::AssetPaths{}, game::ComponentSet{}};
    engine::World& world = run.world();
};

}  // namespace fuzz
