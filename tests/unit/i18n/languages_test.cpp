// Choosing the game's language from what a device says: locale names as systems write them,
// gettext's order of the environment, and the run's option and the stored setting before both.
#include "platform/i18n/languages.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::string codeOf(std::optional<std::size_t> index) {
    return index ? engine::languages()[*index].code : "(none)";
}

TEST(Languages, TheTableKeepsItsOrderForTheStoredIndex) {
    // The stored setting is an index: these places must never move.
    const char* const expected[] = {"en", "es",      "pt-BR",   "fr", "de", "it", "nl", "pl",
                                    "tr", "ru",      "uk",      "el", "ar", "he", "hi", "id",
                                    "vi", "zh-Hans", "zh-Hant", "ja", "ko", "sv", "cs", "ro"};
    ASSERT_GE(engine::languages().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_STREQ(engine::languages()[i].code, expected[i]) << i;
    EXPECT_TRUE(engine::languages()[*engine::languageByCode("ar")].rightToLeft);
    EXPECT_TRUE(engine::languages()[*engine::languageByCode("he")].rightToLeft);
    EXPECT_FALSE(engine::languages()[*engine::languageByCode("ja")].rightToLeft);
}

TEST(Languages, ALocaleFindsItsBestMatch) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},
        {"de_DE.UTF-8", "de"},
        {"de_AT@euro", "de"},
        {"fr-CA", "fr"},
        {"en_US.utf8", "en"},
        {"pt-PT", "pt-BR"},
        {"pt_BR", "pt-BR"},
        {"pt", "pt-BR"},
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh-HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"},
        {"zh_CN", "zh-Hans"},
        {"zh-SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"zh-Hant", "zh-Hant"},
        {"zh-Hant-CN", "zh-Hant"},
        {"zh-Hans-HK", "zh-Hans"},
        {"ZH-hant", "zh-Hant"},
        {"iw_IL", "he"},
        {"in", "id"},
        {"ar-EG", "ar"},
        {"JA_jp", "ja"},
        {"fi_FI", "(none)"},
        {"C", "(none)"},
        {"", "(none)"},
        {"*", "(none)"},
        {"-de", "(none)"},
    };
    for (const auto& [tag, code] : cases)
        EXPECT_EQ(codeOf(engine::matchLanguage(tag)), code) << tag;
}

TEST(Languages, TheOptionTakesOnlyTheGamesCodes) {
    EXPECT_EQ(codeOf(engine::languageByCode("zh-Hant")), "zh-Hant");
    EXPECT_EQ(codeOf(engine::languageByCode("PT_br")), "pt-BR");
    EXPECT_EQ(codeOf(engine::languageByCode("pt")), "(none)");
    EXPECT_EQ(codeOf(engine::languageByCode("de-AT")), "(none)");
    EXPECT_EQ(engine::languageCodes().substr(0, 14), "en, es, pt-BR,");
}

std::string chosenFrom(const std::map<std::string, std::string>& environment,
                       std::optional<std::size_t> option = {}, std::optional<int> stored = {}) {
    const auto wishes = engine::environmentWishes([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
    const engine::LanguageChoice c = engine::chooseLanguage(option, stored, wishes);
    return std::string(engine::languages()[c.index].code) + " from " + c.from;
}

TEST(Languages, TheEnvironmentIsReadInGettextsOrder) {
    const struct {
        std::map<std::string, std::string> environment;
        const char* chosen;
    } cases[] = {
        {{}, "en from default"},
        {{{"LANG", "de_DE.UTF-8"}}, "de from LANG"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr from LC_MESSAGES"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.UTF-8"}},
         "ja from LC_ALL"},
        // An empty variable is one not set.
        {{{"LC_ALL", ""}, {"LANG", "it_IT"}}, "it from LANG"},
        // LANGUAGE, a list, comes first, each entry in turn, past those the game lacks...
        {{{"LANG", "de_DE"}, {"LANGUAGE", "fi:sv:de"}}, "sv from LANGUAGE"},
        {{{"LANG", "de_DE"}, {"LANGUAGE", "::pt_PT:"}}, "pt-BR from LANGUAGE"},
        {{{"LANG", "de_DE"}, {"LANGUAGE", "fi:nb"}}, "de from LANG"},
        // ...but not where the locale is C or POSIX, or not set, as gettext has it.
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, "en from default"},
        {{{"LC_ALL", "POSIX"}, {"LANG", "fr_FR"}, {"LANGUAGE", "de"}}, "en from default"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "en from default"},
        {{{"LANGUAGE", "de"}}, "en from default"},
        // The locale wins over LANG even when the game lacks its language.
        {{{"LC_ALL", "fi_FI"}, {"LANG", "de_DE"}}, "en from default"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& [k, v] : c.environment) shown += k + "=" + v + " ";
        EXPECT_EQ(chosenFrom(c.environment), c.chosen) << shown;
    }
}

TEST(Languages, TheOptionThenTheStoredSettingComeBeforeTheEnvironment) {
    const std::map<std::string, std::string> german{{"LANG", "de_DE.UTF-8"}};
    EXPECT_EQ(chosenFrom(german, engine::languageByCode("ja"), 12), "ja from option");
    EXPECT_EQ(chosenFrom(german, {}, 12), "ar from stored");
    EXPECT_EQ(chosenFrom(german, {}, 0), "en from stored");
    // A stored value outside the table is no choice.
    for (const int damaged : {-1, 24, 1 << 30})
        EXPECT_EQ(chosenFrom(german, {}, damaged), "de from LANG");
}

}  // namespace
