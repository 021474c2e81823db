/*
 * Builds the corner row that names the current language and hands a tap to the caller's callback.
 */
#include "game/trust/language_row.h"

#include "platform/i18n/languages.h"
#include "platform/i18n/tr.h"

namespace game::trust {

namespace {

const engine::Language& shownLanguage() {
    const auto shown = engine::languageByCode(engine::shownCatalogue().code());
    // When the shown catalogue's code finds no language, English stands in.
    return engine::languages()[shown.value_or(engine::kEnglish)];
}

}  // namespace

const char* languageWords() {
    // The grown-ups' corner's row where the game's language is chosen.
    return engine::trNoop("Language");
}

CornerRow languageCornerRow(std::function<void()> openLanguages) {
    CornerRow row{languageWords(), nullptr, std::move(openLanguages), engine::kLanguageKey};
    row.picture = "pictures/corner_icon_language.svg";
    // Looked up at each call, so a row built before a language change still names the new one.
    row.choice = [] { return std::string(shownLanguage().ownName); };
    row.choiceOnButton = [] { return engine::ownNameOnButton(shownLanguage()); };
    return row;
}

}  // namespace game::trust
