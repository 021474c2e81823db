#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/web/web_seams.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/reachability.h"
#include "platform/i18n/catalogue.h"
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

// The browser's languages, most wanted first, one a line.
// clang-format off
EM_JS(char*, jm_navigator_languages, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ""];
    return allocateUTF8(Array.prototype.join.call(list, "\n"));
});
// clang-format on

// The page says which language it is in, and which way it runs, as the game shows it, and links
// its home-screen manifest in that language.
// clang-format off
EM_JS(void, jm_show_language, (const char* code, int rightToLeft), {
    var language = UTF8ToString(code);
    document.documentElement.lang = language;
    document.documentElement.dir = rightToLeft ? "rtl" : "ltr";
    // The home-screen entry takes the game's name in that language.
    var manifest = document.querySelector("link[rel=manifest]");
    if (manifest)
        manifest.setAttribute("href", language === "en" ? "manifest.webmanifest"
                                                       : "manifest-" + language + ".webmanifest");
});
// clang-format on

// The page's own words (its title, its message when the game cannot go on), in English as the
// HTML has them: each text outside its scripts and styles, its spaces made single as the
// extraction script reads them. What the page marks translate="no" is not its words but the
// game's, shown as the game said it (what went wrong, naming what was refused).
// The spaces are found by trim(), not by a regular expression: the toolchain halves doubled
// backslashes in these bodies, and "\\s" would arrive as a plain "s".
// clang-format off
EM_JS(char*, jm_page_texts, (), {
    var single = function (text) {
        var words = [], word = "";
        for (var i = 0; i <= text.length; ++i) {
            var c = text.charAt(i);  // "" past the end closes the last word
            if (c && c.trim()) word += c;
            else if (word) { words.push(word); word = ""; }
        }
        return words.join(" ");
    };
    var texts = [document.title];
    var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var node = walk.nextNode(); node; node = walk.nextNode()) {
        var parent = node.parentElement;
        if (!parent || parent.nodeName === "SCRIPT" || parent.nodeName === "STYLE") continue;
        if (parent.closest("[translate=no]")) continue;
        if (node.jmEnglish === undefined) node.jmEnglish = single(node.nodeValue);
        if (node.jmEnglish) texts.push(node.jmEnglish);
    }
    if (document.jmEnglishTitle === undefined) document.jmEnglishTitle = texts[0];
    texts[0] = document.jmEnglishTitle;
    return allocateUTF8(JSON.stringify(texts));
});
// clang-format on

// Puts each text's words in the language shown (an object of English text to its words).
// clang-format off
EM_JS(void, jm_set_page_texts, (const char* json), {
    var words = JSON.parse(UTF8ToString(json));
    var shown = function (english) { return Object.prototype.hasOwnProperty.call(words, english) ? words[english] : english; };
    document.title = shown(document.jmEnglishTitle);
    var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (var node = walk.nextNode(); node; node = walk.nextNode())
        if (node.jmEnglish) node.nodeValue = shown(node.jmEnglish);
});
// clang-format on

void showPageTexts() {
    char* listed = jm_page_texts();
    const auto texts = nlohmann::json::parse(listed ? listed : "[]", nullptr, false);
    std::free(listed);
    if (!texts.is_array()) return;
    nlohmann::json words = nlohmann::json::object();
    for (const auto& text : texts)
        if (text.is_string()) {
            const std::string english = text.get<std::string>();
            words[english] = std::string(engine::shownCatalogue().lookup(english));
        }
    jm_set_page_texts(words.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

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
    jm_expect_font(std::string(engine::writingOf(code).font).c_str());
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
        showPageTexts();
    };
    return seams;
}

}  // namespace app
