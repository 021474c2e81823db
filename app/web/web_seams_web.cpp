#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The browser's languages, most wanted first, one a line.
// clang-format off
EM_JS(char*, jm_navigator_languages, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    return allocateUTF8(Array.prototype.join.call(list, "\n"));
});
// clang-format on

// The page says which language it is in, and which way it runs, as the game shows it.
// clang-format off
EM_JS(void, jm_show_language, (const char* code, int rightToLeft), {
    document.documentElement.lang = UTF8ToString(code);
    document.documentElement.dir = rightToLeft ? "rtl" : "ltr";
});
// clang-format on

std::vector<engine::LanguageWish> navigatorWishes() {
    char* list = jm_navigator_languages();
    const std::string text = list ? list : "";
    std::free(list);
    std::vector<engine::LanguageWish> wishes;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end > at) wishes.push_back({"navigator", text.substr(at, end - at)});
        at = end + 1;
    }
    return wishes;
}

// Only the chosen language's catalogue is downloaded, from the site's lang/ folder.
struct Download {
    std::string file;
    std::string code;
    std::function<void(engine::MoRead)> done;
};

void downloaded(void* arg, void* bytes, int size) {
    std::unique_ptr<Download> d(static_cast<Download*>(arg));
    d->done(engine::readMo(
        std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size)), d->file,
        d->code));
}

void notDownloaded(void* arg) {
    std::unique_ptr<Download> d(static_cast<Download*>(arg));
    d->done({engine::Catalogue(d->code), d->file + ": did not arrive"});
}

void downloadCatalogue(const std::string& code, std::function<void(engine::MoRead)> done) {
    auto* d = new Download{"lang/" + code + ".mo", code, std::move(done)};
    emscripten_async_wget_data(d->file.c_str(), d, downloaded, notDownloaded);
}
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
    seams.languageWishes = navigatorWishes;
    seams.loadCatalogue = downloadCatalogue;
    seams.onLanguageShown = [](const engine::Language& language) {
        jm_show_language(language.code, language.rightToLeft ? 1 : 0);
    };
    return seams;
}

}  // namespace app
