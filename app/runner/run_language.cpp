/*
 * Switches the catalogue the game's texts come from. A choice goes to the loader, whose answer, at
 * once or later, is checked for age and then shown, with listeners told last. Choices are
 * numbered, so answers may come in any order. A failed read still counts as an answer.
 */
#include "app/runner/run_language.h"

#include <algorithm>

#include "platform/content/bounded_file.h"

namespace app {

RunLanguage::RunLanguage(CatalogueLoader loader,
                         std::function<void(const engine::Language&)> onShown,
                         std::function<void(const std::string& line)> complain)
    : loader_(std::move(loader)), onShown_(std::move(onShown)), complain_(std::move(complain)) {}

RunLanguage::~RunLanguage() {
    // The next run of this process starts in English, as a fresh one does.
    engine::showCatalogue(engine::Catalogue{});
}

void RunLanguage::choose(const engine::LanguageChoice& choice) {
    chosen_ = choice.index;
    // Counted before the loader is called, since the file loader answers within that call.
    const int ask = ++asked_;
    const std::size_t index = choice.index;
    std::weak_ptr<bool> alive = alive_;
    loader_(engine::languages()[index].code, [this, alive, ask, index](engine::MoRead read) {
        // Comes before any use of `this`, which a late answer can outlive.
        if (alive.expired()) return;
        // A later choice's catalogue may have come first; the later choice stands.
        if (ask < asked_) {
            // With choices 1 and 2 asked, answer 2 then answer 1 keeps 2 here; a plain assignment
            // would leave arriving() true.
            shown_ = std::max(shown_, ask);
            return;
        }
        shown_ = ask;
        show(index, std::move(read));
    });
}

void RunLanguage::show(std::size_t index, engine::MoRead read) {
    const engine::Language& language = engine::languages()[index];
    if (!read.ok()) {
        complain_(read.error + (index == engine::kEnglish ? ""
                                                          : std::string("; the game plays in "
                                                                        "English")));
        read.catalogue = engine::Catalogue(language.code);
    }
    // Put in place before the listener runs, because the runner's listener sets the window title
    // from the new words.
    engine::showCatalogue(std::move(read.catalogue));
    if (onShown_) onShown_(language);
}

// The returned loader calls `done` exactly once, before it returns, on failure too.
CatalogueLoader fileCatalogueLoader(std::function<std::string(const std::string&)> resolve) {
    return [resolve = std::move(resolve)](const std::string& code,
                                          std::function<void(engine::MoRead)> done) {
        const std::string name = "locale/" + code + ".mo";
        const std::string file = resolve(name);
        if (file.empty()) {
            done({engine::Catalogue(code), name + ": not among the game's files"});
            return;
        }
        const engine::BoundedRead read =
            engine::readBoundedFile(file, engine::kMoFileLimit, "a catalogue");
        if (!read.ok()) {
            done({engine::Catalogue(code), file + ": " + read.error});
            return;
        }
        done(engine::readMo(read.bytes, file, code));
    };
}

}  // namespace app
