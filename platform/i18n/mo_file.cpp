/*
 * Parses the bytes of a compiled gettext catalogue into a Catalogue, or into an error text that
 * names the file and the trouble. readMo() checks size and header, learns the byte order from the
 * first word, then walks two parallel tables, one of English texts and one of translations.
 * Reader.has() must approve a range before word() or a direct index touches it, since neither
 * checks for itself. The first failure ends the reading.
 */
#include "platform/i18n/mo_file.h"

#include <cstdint>

namespace engine {

namespace {

// The same four bytes in both orders. The first word is read as little-endian, so the second value
// means that the file is big-endian.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

struct Reader {
    std::string_view bytes;
    bool swapped = false;

    bool has(std::size_t offset, std::size_t length) const {
        // Written as a subtraction because offset + length could wrap around; the first test keeps
        // the subtraction from going below zero.
        return offset <= bytes.size() && length <= bytes.size() - offset;
    }
    // Needs has(offset, 4) to hold. Assembling the word byte by byte makes the result independent
    // of the machine's own byte order and alignment.
    std::uint32_t word(std::size_t offset) const {
        const auto b = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i]));
        };
        const std::uint32_t little = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
        const std::uint32_t big = b(3) | b(2) << 8 | b(1) << 16 | b(0) << 24;
        return swapped ? big : little;
    }
};

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no cut-off sequences,
// no overlong forms, surrogates or values past U+10FFFF.
bool isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length: 0 for one byte, 110 for two, 1110 for
        // three, 11110 for four. Anything else, a continuation byte included, gives 0 and is
        // refused.
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return false;
        // The mask drops the length bits from the lead byte: 0x1f for two bytes, 0x0f for three,
        // 0x07 for four.
        std::uint32_t v = n == 1 ? c : c & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) return false;
            v = v << 6 | (d & 0x3f);
        }
        // The smallest value that needs n bytes, indexed by n. The bytes C0 80 decode to 0, below
        // 0x80, so that overlong form is refused.
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < kLeast[n] || v > 0x10ffff || (v >= 0xd800 && v <= 0xdfff)) return false;
        i += n;
    }
    return true;
}

// The catalogue returned is empty, so entries read before the failure are not handed out.
MoRead failed(const std::string& name, const std::string& what) {
    return {Catalogue{}, name + ": " + what};
}

}  // namespace

MoRead readMo(std::string_view bytes, const std::string& name, const std::string& code) {
    if (bytes.size() > kMoFileLimit)
        return failed(name, std::to_string(bytes.size()) + " bytes, more than the " +
                                std::to_string(kMoFileLimit) + " a catalogue may have");
    Reader r{bytes};
    if (!r.has(0, 28)) return failed(name, "too short for a compiled catalogue's header");
    // Read before swapped is set; all later words depend on it.
    const std::uint32_t magic = r.word(0);
    if (magic != kMagic && magic != kMagicSwapped)
        return failed(name,
                      "not a compiled gettext catalogue (its first four bytes are not "
                      "the .mo mark)");
    r.swapped = magic == kMagicSwapped;
    // The upper 16 bits hold the major revision; 0 and 1 are accepted, whatever the minor one is.
    if (const std::uint32_t revision = r.word(4); revision >> 16 > 1)
        return failed(name, "a catalogue of format revision " + std::to_string(revision >> 16) +
                                ", newer than this game reads");
    const std::size_t count = r.word(8), originals = r.word(12), translations = r.word(16);
    // Comes before the count * 8 below, which the limit holds to 160000 bytes at most.
    if (count > kMoEntryLimit)
        return failed(name, std::to_string(count) + " entries, more than the " +
                                std::to_string(kMoEntryLimit) + " a catalogue may have");
    if (!r.has(originals, count * 8) || !r.has(translations, count * 8))
        return failed(name, "its tables of " + std::to_string(count) +
                                " entries reach past the end of the file");

    Catalogue catalogue(code);
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view texts[2];
        for (int t = 0; t < 2; ++t) {
            const std::size_t at = (t == 0 ? originals : translations) + i * 8;
            // Each table row is two words, the text's length and then its offset from the start of
            // the file.
            const std::size_t length = r.word(at), offset = r.word(at + 4);
            // msgfmt ends every string with a NUL that its length leaves out.
            const char* what = t == 0 ? "English text" : "translation";
            // The length is tested first so that length + 1 cannot wrap; the extra byte is the
            // closing NUL checked next.
            if (length >= bytes.size() || !r.has(offset, length + 1))
                return failed(
                    name, "entry " + std::to_string(i) + "'s " + what + " lies outside the file");
            if (bytes[offset + length] != '\0')
                return failed(name, "entry " + std::to_string(i) + "'s " + what +
                                        " does not end where its length says");
            texts[t] = bytes.substr(offset, length);
        }
        auto [english, translation] = texts;
        if (english.empty()) {
            // The header: who made it, and the charset, which must be the game's own.
            if (translation.find("charset=UTF-8") == std::string_view::npos)
                return failed(name,
                              "its texts are not in UTF-8 (the header names another "
                              "charset, or none)");
            // The header is no text of the game's, so it is not added.
            continue;
        }
        if (!isUtf8(translation))
            return failed(name, "entry " + std::to_string(i) + "'s translation is not UTF-8");
        // A text with plural forms holds its forms one after another; the first serves.
        english = english.substr(0, english.find('\0'));
        // With no NUL inside, find() gives npos and substr() keeps the whole text.
        translation = translation.substr(0, translation.find('\0'));
        // What precedes the separator is the context: "menu", \x04, "Open" is added as "Open" in
        // the context "menu".
        const std::size_t contextEnd = english.find('\x04');
        if (contextEnd == std::string_view::npos)
            catalogue.add({}, english, std::string(translation));
        else
            catalogue.add(english.substr(0, contextEnd), english.substr(contextEnd + 1),
                          std::string(translation));
    }
    // The empty error is what makes ok() true.
    return {std::move(catalogue), {}};
}

}  // namespace engine
