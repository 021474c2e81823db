/*
 * Holds the table of languages and turns loose hints about a reader into an index in it. Locale
 * strings are lowered and split into language, script and region, then matched to a table entry by
 * matchLanguage(). environmentWishes() gathers such strings from environment variables in order of
 * preference, and chooseLanguage() takes the first usable answer from option, stored setting and
 * wishes. Results are indices into the table, so its order matters to callers.
 */
#include "platform/i18n/languages.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Each language's name in itself is ICU's, as the build writes it into that language's catalogue
// (a test holds the two together): the language card shows every name, and a page has only its
// own language's catalogue.
constexpr std::array<Language, 24> kLanguages{{
    {"en", false, "Latn", "English"},
    {"es", false, "Latn", "Español"},
    {"pt-BR", false, "Latn", "Português (Brasil)"},
    {"fr", false, "Latn", "Français"},
    {"de", false, "Latn", "Deutsch"},
    {"it", false, "Latn", "Italiano"},
    {"nl", false, "Latn", "Nederlands"},
    {"pl", false, "Latn", "Polski"},
    {"tr", false, "Latn", "Türkçe"},
    {"ru", false, "Cyrl", "Русский"},
    {"uk", false, "Cyrl", "Українська"},
    {"el", false, "Grek", "Ελληνικά"},
    {"ar", true, "Arab", "العربية"},
    {"he", true, "Hebr", "עברית"},
    {"hi", false, "Deva", "हिन्दी"},
    {"id", false, "Latn", "Indonesia"},
    {"vi", false, "Latn", "Tiếng Việt"},
    {"zh-Hans", false, "Hani", "中文（简体）"},
    {"zh-Hant", false, "Hani", "中文（繁體）"},
    {"ja", false, "Jpan", "日本語"},
    {"ko", false, "Kore", "한국어"},
    {"sv", false, "Latn", "Svenska"},
    {"cs", false, "Latn", "Čeština"},
    {"ro", false, "Latn", "Română"},
}};

}  // namespace

std::string ownNameOnButton(const Language& language) {
    std::string name = language.ownName;
    // The ASCII bracket takes its leading space with it, so the cut skips one byte: "Português
    // (Brasil)" becomes "Português", a line break, "(Brasil)". The full-width bracket has no space
    // before it and is kept whole. A name with neither comes back unchanged.
    for (const std::string bracket : {" (", "\xEF\xBC\x88"}) {  // "（"
        const std::size_t at = name.find(bracket);
        if (at == std::string::npos) continue;
        const std::size_t cut = bracket.front() == ' ' ? 1 : 0;
        name = name.substr(0, at) + "\n" + name.substr(at + cut);
    }
    return name;
}

namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast matters: tolower() is undefined for negative values, which bytes past 0x7f are
        // where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '_') c = '-';
    }
    return out;
}

// "de_AT.UTF-8@euro" -> {"de", "", "at"}; "zh-Hant-HK" -> {"zh", "hant", "hk"}.
struct Tag {
    // All lower case, and empty where the tag does not give that part.
    std::string language, script, region;
};
// Sorts the parts after the language by length: four letters are a script if no script or region
// came before, two or three are a region. Other parts are ignored, as are later ones of a kind
// already filled.
Tag parse(std::string_view text) {
    const std::size_t end = text.find_first_of(".@");
    const std::string s = lowered(text.substr(0, end));
    Tag tag;
    std::size_t at = 0;
    // The test is <= so that an empty text still makes one pass; after the last part, at is size +
    // 1 and the loop ends.
    for (int part = 0; at <= s.size(); ++part) {
        const std::size_t dash = std::min(s.find('-', at), s.size());
        const std::string sub = s.substr(at, dash - at);
        at = dash + 1;
        if (part == 0)
            tag.language = sub;
        else if (sub.size() == 4 && tag.script.empty() && tag.region.empty())
            tag.script = sub;
        else if ((sub.size() == 2 || sub.size() == 3) && tag.region.empty())
            tag.region = sub;
    }
    return tag;
}

}  // namespace

std::span<const Language> languages() {
    // The span views a constant array with static storage, so callers may keep it.
    return kLanguages;
}

std::optional<std::size_t> languageByCode(std::string_view code) {
    // Both sides are lowered, so "PT_br" and the table's "pt-BR" meet as "pt-br".
    const std::string wanted = lowered(code);
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (lowered(kLanguages[i].code) == wanted) return i;
    return std::nullopt;
}

std::optional<std::size_t> matchLanguage(std::string_view text) {
    const Tag tag = parse(text);
    if (tag.language == "zh") {
        // A script given outright beats the country: "zh-Hans-HK" gets the simplified catalogue
        // although "zh-HK" gets the traditional one.
        if (tag.script == "hant") return languageByCode("zh-Hant");
        if (tag.script == "hans") return languageByCode("zh-Hans");
        if (tag.region == "tw" || tag.region == "hk" || tag.region == "mo")
            return languageByCode("zh-Hant");
        // Plain "zh" and every other region, such as "zh-CN", end here.
        return languageByCode("zh-Hans");
    }
    // Portuguese of any country reads the Brazilian words; the older codes of Hebrew and
    // Indonesian still come from some systems.
    if (tag.language == "pt") return languageByCode("pt-BR");
    if (tag.language == "iw") return languageByCode("he");
    if (tag.language == "in") return languageByCode("id");
    if (tag.language.find('-') != std::string::npos || tag.language.size() < 2) return {};
    // Only the language part is looked up, so "de_AT" finds "de".
    return languageByCode(tag.language);
}

std::vector<LanguageWish> environmentWishes(
    const std::function<const char*(const char*)>& variable) {
    auto value = [&](const char* name) {
        // An unset variable comes back null and is treated like an empty one.
        const char* v = variable(name);
        return std::string(v ? v : "");
    };
    std::string localeFrom, locale;
    // An empty LC_ALL does not stop the search; the first variable with text in it wins.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) {
            localeFrom = name;
            break;
        }
    }
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    // The encoding is cut off first, so "C.UTF-8" also counts as "C". Returning here leaves
    // LANGUAGE unread.
    if (locale.empty() || base == "C" || base == "POSIX") return {};
    std::vector<LanguageWish> wishes;
    const std::string list = value("LANGUAGE");
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t colon = std::min(list.find(':', at), list.size());
        // Empty entries are skipped: "de::fr" gives two wishes, "de" and "fr".
        if (colon > at) wishes.push_back({"LANGUAGE", list.substr(at, colon - at)});
        at = colon + 1;
    }
    // The locale goes last, as the fallback: LANGUAGE "de:fr" with LANG "it_IT.UTF-8" gives de,
    // fr, then it_IT.UTF-8.
    wishes.push_back({localeFrom, locale});
    return wishes;
}

LanguageChoice chooseLanguage(std::optional<std::size_t> option, std::optional<int> stored,
                              const std::vector<LanguageWish>& wishes) {
    // An index outside the table is passed over rather than used, and the next source gets its
    // turn.
    if (option && *option < kLanguages.size()) return {*option, "option"};
    if (stored && *stored >= 0 && static_cast<std::size_t>(*stored) < kLanguages.size())
        return {static_cast<std::size_t>(*stored), "stored"};
    // Wishes the table cannot meet are skipped: "sr" then "fr" chooses French.
    for (const LanguageWish& wish : wishes)
        if (const auto found = matchLanguage(wish.tag)) return {*found, wish.from};
    // The struct's own defaults are the answer: English, from "default".
    return {};
}

std::string languageCodes() {
    std::string out;
    for (const Language& l : kLanguages) {
        if (!out.empty()) out += ", ";
        out += l.code;
    }
    return out;
}

}  // namespace engine
