// Reading compiled catalogues: what msgfmt writes is read whole, in either byte order, and a
// file damaged in any of the ways a download or a disk can damage it is refused with what is
// wrong, never read past its end.
#include "platform/i18n/mo_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The charset named here decides whether a catalogue is taken: the ISO-8859-1 case below is
// refused although its texts are plain ASCII.
const char* const kHeader = "Content-Type: text/plain; charset=UTF-8\n";

// A .mo file laid out as msgfmt lays it out: header, the two tables, then the strings, each
// ended by a NUL. The entries must come sorted by English text, the header ("") first.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries,
                   bool bigEndian = false) {
    std::string out;
    // Shifting by hand gives the byte order asked for, whatever the machine's own: big-endian puts
    // out bits 24 to 31 first, little-endian bits 0 to 7.
    auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i)));
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    // Seven header words take 28 bytes, and a table spends 8 on an entry, its length and its
    // offset. With the five entries of kGerman the translations' table starts at 28 + 40 = 68 and
    // the strings at 68 + 40 = 108.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    // The hash table is left empty: its size is 0 and its offset just points at the first string.
    word(0);
    word(at);
    std::string strings;
    // One running offset serves both tables, because the strings are gathered in the same order.
    // The stored length leaves out the NUL but the offset counts it: "" is at 108 with length 0,
    // so "Music" is at 109 with length 5 and the next string at 115.
    for (int t = 0; t < 2; ++t)
        for (const auto& e : entries) {
            const std::string& s = t == 0 ? e.first : e.second;
            word(static_cast<std::uint32_t>(s.size()));
            word(at);
            at += static_cast<std::uint32_t>(s.size() + 1);
            strings += s;
            strings.push_back('\0');
        }
    return out + strings;
}

// The "7" is a literal of its own because a hex escape takes every hex digit after it, and "\x047"
// would be one character. The plural entry gives its length since a plain literal would stop at
// the inner NUL; 12 counts bytes, and the Ä takes two.
const std::vector<std::pair<std::string, std::string>> kGerman{
    {"", kHeader},
    {"Music", "Musik"},
    {"Tap {first}, {second}", "Tippe {first}, {second}"},
    {std::string("number\x04") + "7", "sieben"},
    {std::string("apple\0apples", 12), std::string("Apfel\0Äpfel", 12)},
};

TEST(MoFile, ReadsEveryEntryInEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const engine::MoRead read = engine::readMo(moFile(kGerman, bigEndian), "de.mo", "de");
        ASSERT_TRUE(read.ok()) << read.error;
        const engine::Catalogue& de = read.catalogue;
        EXPECT_EQ(de.code(), "de");
        EXPECT_EQ(de.size(), 4u) << "the header is no text of the game";
        EXPECT_EQ(de.lookup("Music"), "Musik");
        EXPECT_EQ(de.lookup("Tap {first}, {second}"), "Tippe {first}, {second}");
        // The file joins context and text with the byte 4, and a lookup with two arguments finds
        // them by that pair.
        EXPECT_EQ(de.lookup("number", "7"), "sieben");
        EXPECT_EQ(de.lookup("apple"), "Apfel") << "plural forms: the first serves";
    }
}

TEST(MoFile, RefusesADamagedFileSayingWhatIsWrong) {
    const std::string good = moFile(kGerman);
    // The string comes in by value, so each case damages its own copy. The bytes go in
    // little-endian, the order in which `good` was built.
    auto setWord = [](std::string s, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
        return s;
    };
    // These are 28 and 68. Adding 8 skips the header's entry to the length of "Music", and adding
    // 12 reaches the offset of its translation. A length of 4 there makes the text end on the "c"
    // instead of its NUL.
    const std::size_t firstOriginal = 28, firstTranslation = 28 + 8 * kGerman.size();
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "too short"},
        {"cut in its header", good.substr(0, 20), "too short"},
        {"not a catalogue", "<html>" + good, "not a compiled gettext catalogue"},
        {"a later format", setWord(good, 4, 2u << 16), "format revision 2"},
        {"a huge count", setWord(good, 8, 0xffffffffu), "entries, more than"},
        {"tables past the end", setWord(good, 12, static_cast<std::uint32_t>(good.size())),
         "reach past the end"},
        {"cut in its strings", good.substr(0, good.size() - 3), "lies outside the file"},
        {"a length past the end", setWord(good, firstOriginal + 8, 0xffffffffu),
         "English text lies outside the file"},
        {"an offset past the end", setWord(good, firstTranslation + 12, 0x7fffffffu),
         "translation lies outside the file"},
        {"a string without its end", setWord(good, firstOriginal + 8, 4),
         "English text does not end where its length says"},
        {"another charset",
         moFile({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"Music", "Musik"}}),
         "not in UTF-8"},
        {"a translation not UTF-8", moFile({{"", kHeader}, {"Music", "M\xfcsik"}}),
         "translation is not UTF-8"},
        {"an overlong UTF-8 form", moFile({{"", kHeader}, {"Music", "\xc0\xaf"}}),
         "translation is not UTF-8"},
        {"a surrogate", moFile({{"", kHeader}, {"Music", "\xed\xa0\x80"}}),
         "translation is not UTF-8"},
        {"too large", std::string(engine::kMoFileLimit + 1, 'x'), "more than the"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::MoRead read = engine::readMo(c.bytes, "locale/de.mo", "de");
        EXPECT_FALSE(read.ok());
        // Searching backwards from position 0 can only match at the very start, so this asks that
        // the message begin with the file's name.
        EXPECT_EQ(read.error.rfind("locale/de.mo: ", 0), 0u) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        EXPECT_TRUE(read.catalogue.empty()) << "nothing half-read is shown";
    }
}

}  // namespace
