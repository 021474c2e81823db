/*
 * Finds characters in a script line that cannot be seen, and spells them out for messages. Both
 * public functions walk the text with decode, which gives one code point and its length, and ask
 * invisible whether that code has a name and advice. Bytes that do not decode travel the same path
 * under a marker value, so they are reported like the rest.
 */
#include "app/script/script_text.h"

#include <cstdint>
#include <cstdio>

namespace app {

namespace {

struct Decoded {
    std::uint32_t code = 0;  // 0xFFFFFFFF: not UTF-8
    std::size_t bytes = 1;
};

constexpr std::uint32_t kNotUtf8 = 0xFFFFFFFF;

// Needs `at` inside the text. A failure still reports one byte, so the callers' loops move on and
// try again at the next byte.
Decoded decode(const std::string& s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Length 0 is a continuation byte with no lead before it. The size test keeps a sequence cut
    // off at the end from being read past the text.
    if (length == 0 || lead >= 0xF8 || at + length > s.size()) return {kNotUtf8, 1};
    // Keeps the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For C2 A0 that is 2, and (2
    // << 6) | 0x20 gives 0xA0.
    std::uint32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) return {kNotUtf8, 1};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

struct Invisible {
    const char* name;
    const char* advice;
};

constexpr const char* kPlainSpace = "write a plain space";
constexpr const char* kPlainText = "the script is plain UTF-8 text";

// A character that prints as nothing or as a space, named, with what to do about it.
std::optional<Invisible> invisible(std::uint32_t code) {
    switch (code) {
        case 0xFEFF:
            return Invisible{"a byte-order mark", "save the script as UTF-8 without one"};
        case 0x00A0:
            return Invisible{"a non-breaking space", kPlainSpace};
        case 0x202F:
            return Invisible{"a narrow non-breaking space", kPlainSpace};
        case 0x200B:
            return Invisible{"a zero-width space", kPlainSpace};
        case 0x200C:
        case 0x200D:
        case 0x2060:
            return Invisible{"a zero-width joiner", kPlainText};
        case 0x3000:
            return Invisible{"an ideographic space", kPlainSpace};
        case 0x205F:
            return Invisible{"a mathematical space", kPlainSpace};
        case kNotUtf8:
            return Invisible{"a byte that is not UTF-8", kPlainText};
        default:
            break;
    }
    if (code >= 0x2000 && code <= 0x200A) return Invisible{"a typographic space", kPlainSpace};
    // These four pass because stream extraction splits words on them as it does on a space.
    const bool spacing = code == '\t' || code == '\r' || code == '\v' || code == '\f';
    if ((code < 0x20 && !spacing) || code == 0x7F || (code >= 0x80 && code < 0xA0))
        return Invisible{"a control character", kPlainText};
    return std::nullopt;
}

std::string codeText(const std::string& s, std::size_t at, const Decoded& d) {
    char buf[16];
    if (d.code == kNotUtf8)
        std::snprintf(buf, sizeof buf, "<0x%02X>", static_cast<unsigned char>(s[at]));
    else
        std::snprintf(buf, sizeof buf, "<U+%04X>", static_cast<unsigned>(d.code));
    return buf;
}

}  // namespace

std::string visible(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = decode(text, i);
        if (invisible(d.code))
            out += codeText(text, i, d);
        else
            out.append(text, i, d.bytes);
        i += d.bytes;
    }
    return out;
}

// Reports the first such character only. Columns count characters, not bytes, so an accented
// letter before it adds one.
std::optional<std::string> invisibleProblem(const std::string& line) {
    std::size_t column = 1;
    for (std::size_t i = 0; i < line.size(); ++column) {
        const Decoded d = decode(line, i);
        if (const auto found = invisible(d.code)) {
            const std::string code = codeText(line, i, d);
            std::string shown = visible(line);
            while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' '))
                shown.pop_back();
            // The substr takes off the angle brackets: "<U+00A0>" becomes "U+00A0".
            return std::string(found->name) + " (" + code.substr(1, code.size() - 2) +
                   ") at column " + std::to_string(column) + " of '" + shown + "'; " +
                   found->advice;
        }
        i += d.bytes;
    }
    return std::nullopt;
}

}  // namespace app
