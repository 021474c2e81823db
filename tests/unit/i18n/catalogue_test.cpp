// Looking up the shown language's words, and filling in the places of a translated sentence.
#include "platform/i18n/catalogue.h"

#include <gtest/gtest.h>

#include "platform/i18n/placeholders.h"
#include "platform/i18n/tr.h"

namespace {

TEST(Catalogue, GivesTheTranslationOrTheEnglishAndKeepsContextsApart) {
    engine::Catalogue de("de");
    de.add("", "Music", "Musik");
    de.add("number", "7", "sieben");
    EXPECT_EQ(de.lookup("Music"), "Musik");
    // No entry was added for this text, so the lookup hands back the text itself.
    EXPECT_EQ(de.lookup("Sound effects"), "Sound effects");
    EXPECT_EQ(de.lookup("number", "7"), "sieben");
    EXPECT_EQ(de.lookup("7"), "7") << "a text with a context is not the same text without one";

    // tr takes no catalogue and reads the one shown last, so this holds only while no earlier test
    // in the process has left another language shown.
    EXPECT_EQ(engine::tr("Music"), "Music") << "English until a language is shown";
    engine::showCatalogue(de);
    EXPECT_EQ(engine::tr("Music"), "Musik");
    // An empty catalogue brings the English back, so later tests do not start in German.
    engine::showCatalogue(engine::Catalogue{});
    EXPECT_EQ(engine::tr("Music"), "Music");
}

TEST(Placeholders, FillEachPlaceWhereverTheLanguagePutIt) {
    // Values are matched by name, not order: "{second} then {first}!" gives "zwei then eins!".
    const std::vector<std::pair<std::string_view, std::string>> values{{"first", "eins"},
                                                                       {"second", "zwei"}};
    // A name without a value and a brace never closed stay as written, while a repeated place is
    // filled each time.
    const struct {
        const char* sentence;
        const char* filled;
    } cases[] = {
        {"Tap {first}, {second}", "Tap eins, zwei"},
        {"{second} then {first}!", "zwei then eins!"},
        {"{first}{first}", "einseins"},
        {"no places", "no places"},
        {"{unknown} stays, {first} goes", "{unknown} stays, eins goes"},
        {"an open { brace", "an open { brace"},
        {"{first", "{first"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::fillIn(c.sentence, values), c.filled);
}

}  // namespace
