#include "game/trust/language_row.h"

#include "platform/device/int_store.h"
#include "platform/i18n/languages.h"
#include "platform/i18n/tr.h"

namespace game::trust {

CornerRow languageCornerRow(engine::IntStore& store) {
    // Translators: the grown-ups' corner's row where the game's language is chosen.
    CornerRow row{
        engine::trNoop("Language"), nullptr,
        [&store] {
            const std::size_t shown =
                engine::languageByCode(engine::shownCatalogue().code()).value_or(engine::kEnglish);
            store.set(engine::kLanguageKey,
                      static_cast<int>((shown + 1) % engine::languages().size()));
        },
        engine::kLanguageKey};
    row.picture = "pictures/corner_icon_language.svg";
    // The name each catalogue carries of its own language, from ICU; its code if it has none.
    row.choice = [] {
        const engine::Catalogue& shown = engine::shownCatalogue();
        const auto name = shown.find("language name", shown.code());
        return name ? std::string(*name) : shown.code();
    };
    return row;
}

}  // namespace game::trust
