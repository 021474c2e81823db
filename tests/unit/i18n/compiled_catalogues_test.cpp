// Every language of the game's table has its compiled catalogue in the build, whole to the
// game's own reader, carrying ICU's words for the numbers one to nine (nine different words, none
// a digit) and the language's name in itself, and (English aside) the gate's sentence and its
// own privacy policy, marked with the language and the direction the game writes it in.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/content/bounded_file.h"
#include "platform/i18n/languages.h"
#include "platform/i18n/mo_file.h"

namespace {

TEST(CompiledCatalogues, EveryLanguageHasItsWordsAndItsNumbers) {
    for (const engine::Language& language : engine::languages()) {
        SCOPED_TRACE(language.code);
        const auto file = std::filesystem::path(JM_BUILD_ASSET_DIR) / "locale" /
                          (std::string(language.code) + ".mo");
        const engine::BoundedRead bytes =
            engine::readBoundedFile(file, engine::kMoFileLimit, "a catalogue");
        ASSERT_TRUE(bytes.ok()) << file << ": " << bytes.error;
        const engine::MoRead read = engine::readMo(bytes.bytes, file.string(), language.code);
        ASSERT_TRUE(read.ok()) << read.error;
        const engine::Catalogue& words = read.catalogue;

        std::set<std::string> numbers;
        for (int n = 1; n <= 9; ++n) {
            const auto word = words.find("number", std::to_string(n));
            ASSERT_TRUE(word) << "no word for " << n;
            EXPECT_EQ(word->find_first_of("0123456789"), std::string_view::npos) << *word;
            numbers.emplace(*word);
        }
        EXPECT_EQ(numbers.size(), 9u) << "nine numbers a grown-up can tell apart";
        const auto name = words.find("language name", language.code);
        ASSERT_TRUE(name);
        EXPECT_NE(*name, language.code);
        EXPECT_EQ(*name, language.ownName) << "the game's table names it otherwise than ICU";

        if (std::string(language.code) == "en") continue;
        const auto page =
            engine::readBoundedFile(std::filesystem::path(JM_BUILD_ASSET_DIR) /
                                        ("privacy-" + std::string(language.code) + ".html"),
                                    1u << 20, "a page");
        ASSERT_TRUE(page.ok()) << page.error;
        EXPECT_NE(page.bytes.find("<html lang=\"" + std::string(language.code) + "\" dir=\"" +
                                  (language.rightToLeft ? "rtl" : "ltr") + "\">"),
                  std::string::npos);
        EXPECT_EQ(page.bytes.find("What the game keeps"), std::string::npos)
            << "a heading left in English";
        const auto sentence = words.find({}, "Tap {first}, {second}, {third}, {fourth}");
        ASSERT_TRUE(sentence) << "the gate's question";
        for (const char* place : {"{first}", "{second}", "{third}", "{fourth}"})
            EXPECT_NE(sentence->find(place), std::string_view::npos) << *sentence;
    }
}

}  // namespace
