#pragma once
// The language a run shows: chosen at its start, and again whenever the stored setting changes
// (from the grown-ups' corner). Its catalogue is read by the home's loader (a file on the desktop,
// a download in the page); one that cannot be read leaves the game in English, saying which file
// and why.
#include <functional>
#include <memory>
#include <string>

#include "platform/i18n/languages.h"
#include "platform/i18n/mo_file.h"

namespace app {

// Reads the compiled catalogue "locale/CODE.mo" of one language and hands it to `done`, at once
// or later (a download); `done` is not called when the run has gone.
using CatalogueLoader =
    std::function<void(const std::string& code, std::function<void(engine::MoRead)> done)>;

class RunLanguage {
  public:
    RunLanguage(CatalogueLoader loader, std::function<void(const engine::Language&)> onShown,
                std::function<void(const std::string& line)> complain);
    ~RunLanguage();
    RunLanguage(const RunLanguage&) = delete;
    RunLanguage& operator=(const RunLanguage&) = delete;

    void choose(const engine::LanguageChoice& choice);
    // A catalogue asked for and not yet here: the page holds its first frame for it.
    bool arriving() const { return asked_ != shown_; }
    const engine::Language& chosen() const { return engine::languages()[chosen_]; }

  private:
    void show(std::size_t index, engine::MoRead read);

    CatalogueLoader loader_;
    std::function<void(const engine::Language&)> onShown_;
    std::function<void(const std::string&)> complain_;
    std::size_t chosen_ = engine::kEnglish;
    int asked_ = 0, shown_ = 0;  // counts of catalogues asked for and arrived
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop's loader: locale/CODE.mo from the game's content folders.
CatalogueLoader fileCatalogueLoader(std::function<std::string(const std::string&)> resolve);

}  // namespace app
