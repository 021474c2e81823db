#pragma once
// The languages the game speaks, and choosing one from what a device says its person reads.
//
// The table only ever grows at its end: the stored setting "language" is an index into it.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Language {
    const char* code;     // the game's code, the name of its catalogue ("pt-BR", "zh-Hant")
    bool rightToLeft;     // written from right to left
    const char* script;   // the ISO 15924 tag of its script, for the layout and the fonts
    const char* ownName;  // as it names itself ("Deutsch", "日本語"), by ICU
};

std::span<const Language> languages();
// Its own name as a button of two short lines shows it: a qualifier in brackets ("Português
// (Brasil)", "中文（简体）") on a line of its own, so that neither word is broken.
std::string ownNameOnButton(const Language& language);
inline constexpr std::size_t kEnglish = 0;
// The stored setting that holds the chosen language's index.
inline constexpr const char* kLanguageKey = "language";

// The language of exactly this code (case and '_' for '-' aside), as --lang and ?lang= take it.
std::optional<std::size_t> languageByCode(std::string_view code);
// The best of the game's languages for a locale or language tag as systems write them ("de",
// "de_AT.UTF-8", "pt-PT", "zh_TW", "zh-Hant-HK", "sr@latin"): the language itself, else the
// same language of another country (pt-PT reads pt-BR; Chinese by its script, or by its
// country where the script is not given). Nothing for a language the game lacks.
std::optional<std::size_t> matchLanguage(std::string_view tag);

// One thing a device says of its person's languages, and where it says it ("LANGUAGE", "LANG",
// "navigator").
struct LanguageWish {
    std::string from;
    std::string tag;
};

// The desktop environment's wishes in gettext's order: the locale of messages is the first set
// of LC_ALL, LC_MESSAGES, LANG; unless it is "C" or "POSIX" (or not set), the entries of the
// colon list LANGUAGE come before it, each in turn.
std::vector<LanguageWish> environmentWishes(
    const std::function<const char*(const char*)>& variable);

struct LanguageChoice {
    std::size_t index = kEnglish;
    std::string from = "default";  // option, stored, the wish's source, or default
};

// The run's option first, then the stored setting (an index in the table; any other value is
// taken as not stored), then the first wish that names a language the game has; English else.
LanguageChoice chooseLanguage(std::optional<std::size_t> option, std::optional<int> stored,
                              const std::vector<LanguageWish>& wishes);

// The game's codes, for a message that lists them: "en, es, pt-BR, ...".
std::string languageCodes();

}  // namespace engine
