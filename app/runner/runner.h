#pragma once
// The executable's body: parse the command line, set up the seams, choose a backend, load
// the first scene and run frames until the game, the driver or a limit says stop.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options/options.h"
#include "app/runner/app_config.h"
#include "app/runner/run_language.h"
#include "platform/backend/backend.h"
#include "platform/backend/draw_list_builder.h"
#include "platform/device/asset_paths.h"

namespace engine {
class World;
class Log;
class Browser;
class Reachability;
class IntStore;
}  // namespace engine

namespace app {

// Exit statuses of a run.
enum ExitStatus { kOk = 0, kFailed = 1, kUsage = 2, kTimeLimit = 3, kSceneError = 4 };

// What a platform other than the desktop puts in place of the desktop's own pieces. Each one
// left empty is the desktop's.
struct PlatformSeams {
    std::function<std::unique_ptr<engine::Backend>(const Options&, const engine::AssetPaths&,
                                                   engine::Log&)>
        makeBackend;
    std::function<std::unique_ptr<engine::IntStore>(engine::Log&)> makeStore;
    std::function<std::unique_ptr<engine::Browser>(engine::Log&)> makeBrowser;
    std::function<std::unique_ptr<engine::Reachability>()> makeReachability;
    // Hears every log line (in place of the terminal).
    std::function<void(const std::string&)> logSink;
    // Hears every trace event; when set, the trace is always on and `--trace` is not a file.
    std::function<void(const nlohmann::ordered_json&)> traceSink;
    // Where the game's scenes and pictures are, in place of the build's folders.
    std::vector<std::string> assetRoots;
    // The language a home chose before the game's code ran (the page, from its address, the
    // stored setting and the browser's languages), taken in place of the desktop's choice from
    // --lang, the stored setting and LANGUAGE, LC_ALL, LC_MESSAGES and LANG; how a language's
    // catalogue arrives, in place of reading its file; and who hears which language is shown
    // (the page's <html lang> and its own words).
    std::function<std::optional<engine::LanguageChoice>()> startLanguage;
    CatalogueLoader loadCatalogue;
    std::function<void(const engine::Language&)> onLanguageShown;
};

// The longest game step one displayed frame may take: a stall (a debugger, a busy machine)
// must not make the game jump.
double clampFrameSeconds(double seconds);

// The game frames that fill one displayed frame's time: one, or on a device too slow for the
// longest step a few equal ones, of which only the last is drawn. A slow phone then drops
// frames instead of playing in slow motion; time past the catch-up limit (a stall) is let go.
struct FrameSteps {
    static constexpr double kCatchUpSeconds = 0.25;
    int count = 1;
    double seconds = 0;
};
FrameSteps frameSteps(double seconds);

// One run of the game, split into its set-up and its frames so that a loop owned by someone
// else (the browser's animation frames) can drive it as well as the desktop's own loop.
class AppRun {
  public:
    AppRun(std::vector<std::string> args, AppConfig config, PlatformSeams seams = {});
    ~AppRun();
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // Everything before the first frame. A status when the run is already over (help, a bad
    // command line, a scene that does not load).
    std::optional<int> start();
    // One frame. `measuredSeconds` is the time since the previous frame as the caller saw it;
    // headless runs take fixed steps instead. `show` false skips drawing (several steps in one
    // displayed frame). A status once the run is over.
    std::optional<int> frame(double measuredSeconds, bool show = true);
    // Ends the run from outside, with a last trace event; returns `status`.
    int stop(int status, nlohmann::ordered_json last);

    const Options& options() const;
    engine::World* world();
    // A catalogue asked for is still on its way (the page waits for it before its first frame).
    bool wordsArriving() const;

    struct State;

  private:
    std::unique_ptr<State> s_;
};

int runApp(const std::vector<std::string>& args, const AppConfig& config);

}  // namespace app
