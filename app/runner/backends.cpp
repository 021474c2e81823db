/*
 * Decides what a run draws on and plays through. A fixed table pairs each backend's name with a
 * test of the options and a function that makes it; choosing walks the table in order and only
 * returns an entry, so no device is opened until the caller uses it.
 */
#include "app/runner/backends.h"

#include "platform/audio/silent_audio.h"
#include "platform/backend/headless_backend.h"
#include "platform/i18n/catalogue.h"
#ifdef JM_HAVE_SDL
#include "platform/sdl/sdl_offscreen_backend.h"
#include "platform/sdl/sdl_window_backend.h"
#endif

namespace app {

namespace {

#ifdef JM_HAVE_SDL
std::unique_ptr<engine::Backend> makeWindow(const BackendNeeds& n) {
    return std::make_unique<engine::SdlWindowBackend>(n.assets, n.logLine, n.options.mute);
}

// The same silent clock as plain headless runs, so that screenshots never change a trace.
std::unique_ptr<engine::Backend> makeOffscreen(const BackendNeeds& n) {
    engine::SdlOffscreenBackend::Options offscreen;
    offscreen.audio = std::make_unique<engine::SilentAudio>(n.assets);
    return std::make_unique<engine::SdlOffscreenBackend>(n.assets, n.logLine, std::move(offscreen));
}
#endif

std::unique_ptr<engine::Backend> makeHeadless(const BackendNeeds& n) {
    return std::make_unique<engine::HeadlessBackend>(n.assets);
}

}  // namespace

std::string windowTitle() {
    // Not marked for extraction: the catalogue has the name from the launcher entry and the page,
    // with the translators' notes on its length that those places need.
    return std::string(engine::shownCatalogue().lookup("Juice Maker"));
}

// Built once and kept for the life of the program, so pointers to its entries stay valid. Without
// SDL only the headless entry is left.
const std::vector<BackendEntry>& builtBackends() {
    static const std::vector<BackendEntry> table = {
#ifdef JM_HAVE_SDL
        {"window", [](const Options& o) { return !o.headless; }, makeWindow},
        {"offscreen", [](const Options& o) { return o.headless && !o.screenshotDir.empty(); },
         makeOffscreen},
#endif
        {"headless", [](const Options& o) { return o.headless && o.screenshotDir.empty(); },
         makeHeadless},
    };
    return table;
}

// In table order: with SDL, "window, offscreen, headless".
std::string builtBackendNames() {
    std::string names;
    for (const BackendEntry& b : builtBackends())
        names += (names.empty() ? "" : ", ") + std::string(b.name);
    return names;
}

const BackendEntry* chooseBackend(const Options& options, std::string& error) {
    const auto& table = builtBackends();
    // A backend named outright is taken without asking whether it suits the options.
    if (!options.backend.empty()) {
        for (const BackendEntry& b : table)
            if (options.backend == b.name) return &b;
        error = "--backend " + options.backend + ": not in this build (it has " +
                builtBackendNames() + ")";
        return nullptr;
    }
    for (const BackendEntry& b : table)
        if (b.suits(options)) return &b;
    // Reached only without SDL: with it, the three tests cover each mix of headless and screenshot
    // options.
    error = !options.headless ? "this build has no window backend; run with --headless"
                              : "this build cannot draw screenshots (no SDL)";
    return nullptr;
}

}  // namespace app
