#include <emscripten.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/web/web_seams.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/reachability.h"
#include "platform/i18n/languages.h"
#include "platform/i18n/mo_file.h"
#include "platform/render/writing.h"
#include "platform/web/web_backend.h"

namespace app {

namespace {
// clang-format off
EM_JS(void, jm_console_log, (const char* line), { console.log(UTF8ToString(line)); });
// The page starts fetching the chosen language's font with its catalogue, as the first frame
// waits for both.
EM_JS(void, jm_expect_font, (const char* font), {
    if (typeof jmCanvas !== 'undefined' && jmCanvas.expectFont) jmCanvas.expectFont(UTF8ToString(font));
});
// clang-format on

// The language the page chose before the game's code arrived ("de\tnavigator"), which the game
// takes rather than choosing again, so that the page and the game never differ.
// clang-format off
EM_JS(char*, jm_page_language, (), {
    var chosen = typeof jmWords !== "undefined" && jmWords.chosen;
    return chosen ? allocateUTF8(chosen.code + "\t" + chosen.from) : 0;
});
// clang-format on

// The page says which language it is in, which way it runs and puts its own words in it.
// clang-format off
EM_JS(void, jm_show_language, (const char* code), {
    if (typeof jmWords !== "undefined") jmWords.show(UTF8ToString(code));
});
// clang-format on

std::optional<engine::LanguageChoice> pageLanguage() {
    char* said = jm_page_language();
    const std::string text = said ? said : "";
    std::free(said);
    const std::size_t tab = text.find('\t');
    const auto index = engine::languageByCode(text.substr(0, tab));
    if (tab == std::string::npos || !index) return std::nullopt;
    return engine::LanguageChoice{*index, text.substr(tab + 1)};
}

// Only the chosen language's catalogue is downloaded, from the site's lang/ folder.
struct Download {
    std::string file;
    std::string code;
    std::function<void(engine::MoRead)> done;
};

// The page fetched the chosen language's catalogue at its start; the game reads those same bytes.
// clang-format off
EM_JS(void, jm_fetch_catalogue, (const char* code, void* download), {
    var bytes = typeof jmWords !== "undefined" ? jmWords.catalogue(UTF8ToString(code))
                                               : Promise.reject();
    bytes.then(function (buffer) {
        var data = new Uint8Array(buffer);
        var at = _malloc(Math.max(data.length, 1));
        HEAPU8.set(data, at);
        _jm_catalogue_arrived(download, at, data.length);
    }, function () { _jm_catalogue_missing(download); });
});
// clang-format on

void downloadCatalogue(const std::string& code, std::function<void(engine::MoRead)> done) {
    jm_expect_font(std::string(engine::writingOf(code).font).c_str());
    auto* d = new Download{"lang/" + code + ".mo", code, std::move(done)};
    jm_fetch_catalogue(code.c_str(), d);
}
}  // namespace

// Called by the page with the bytes it fetched (malloc'ed, ours to free), or when none came.
extern "C" EMSCRIPTEN_KEEPALIVE void jm_catalogue_arrived(void* download, char* bytes, int size) {
    std::unique_ptr<Download> d(static_cast<Download*>(download));
    engine::MoRead read =
        engine::readMo(std::string_view(bytes, static_cast<std::size_t>(size)), d->file, d->code);
    std::free(bytes);
    d->done(std::move(read));
}

extern "C" EMSCRIPTEN_KEEPALIVE void jm_catalogue_missing(void* download) {
    std::unique_ptr<Download> d(static_cast<Download*>(download));
    d->done({engine::Catalogue(d->code), d->file + ": did not arrive"});
}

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
    seams.startLanguage = pageLanguage;
    seams.loadCatalogue = downloadCatalogue;
    seams.onLanguageShown = [](const engine::Language& language) {
        jm_show_language(language.code);
    };
    return seams;
}

}  // namespace app
