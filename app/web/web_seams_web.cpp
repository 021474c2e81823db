#include <emscripten.h>

#include "app/web/web_seams.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/reachability.h"
#include "platform/web/web_backend.h"

namespace app {

namespace {
// clang-format off
EM_JS(void, jm_console_log, (const char* line), { console.log(UTF8ToString(line)); });
// clang-format on
}  // namespace

PlatformSeams webSeams() {
    PlatformSeams seams;
    // The wasm carries the scene files at /content; pictures and sounds are the page's URLs.
    seams.assetRoots = {"/content"};
    seams.makeBackend = [](const Options& options, const engine::AssetPaths& assets,
                           engine::Log&) -> std::unique_ptr<engine::Backend> {
        return std::make_unique<engine::WebBackend>(assets, options.mute);
    };
    seams.makeStore = [](engine::Log& log) -> std::unique_ptr<engine::IntStore> {
        return std::make_unique<engine::PageIntStore>(log);
    };
    seams.makeBrowser = [](engine::Log& log) -> std::unique_ptr<engine::Browser> {
        return std::make_unique<engine::PageBrowser>(log);
    };
    seams.makeReachability = []() -> std::unique_ptr<engine::Reachability> {
        return std::make_unique<engine::PageReachability>();
    };
    seams.logSink = [](const std::string& line) { jm_console_log(line.c_str()); };
    return seams;
}

}  // namespace app
