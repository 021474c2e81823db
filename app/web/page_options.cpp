/*
 * Splits a page address's query at each '&', decodes the names and values, and sorts every item by
 * name: page settings fill fields of the result, flags and valued options become command-line
 * arguments. A name that is nowhere known is refused. The values of passed-on options are not
 * checked here, only that they are given. Parsing goes on after a mistake, so a caller must look
 * at the error before using the arguments.
 */
#include "app/web/page_options.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace app {

namespace {

// The command line's options that make sense in a page; files, windows and screenshots do not.
constexpr std::array kFlags = {"autoplay", "online", "offline",    "mute",     "no-hand",
                               "verbose",  "switch", "two-switch", "tap-drink"};
constexpr std::array kValued = {"rounds",      "fruit",          "blender", "glass", "topping",
                                "straw",       "random",         "monkey",  "scene", "set",
                                "max-seconds", "switch-seconds", "lang"};

// The string_view makes the search compare text; two bare char pointers would compare addresses.
template <std::size_t N>
bool among(const std::array<const char*, N>& names, std::string_view key) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The whole text must be the number: "12a", "", "+5", "0" and a value too big for long all fail,
// and then `out` keeps what it had.
bool positive(std::string_view text, long& out) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return false;
    out = value;
    return true;
}

}  // namespace

std::string decodeQueryPart(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;  // a lone '%' stays as it is, as browsers leave it
        }
    }
    return out;
}

PageOptions pageOptions(std::string_view query) {
    PageOptions page;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        // Only the first '=' splits, so "set=glass=3" gives "set" and "glass=3". Decoding comes
        // after the splitting, so an encoded %26 or %3D stays part of its name or value.
        const std::string key = decodeQueryPart(item.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? decodeQueryPart(item.substr(eq + 1)) : "";
        // Keeps the first complaint; later ones are dropped.
        auto fail = [&](const std::string& why) {
            if (page.error.empty()) page.error = "page address option \"" + key + "\": " + why;
        };
        if (key == "speed" || key == "frames") {
            long n = 0;
            if (!hasValue || !positive(value, n)) {
                fail("needs a whole number above 0");
            } else if (key == "speed") {
                // Capped while still a long, so the cast to int cannot lose digits.
                page.speed = static_cast<int>(std::min(n, 1000L));
            } else {
                page.frames = n;
            }
        } else if (key == "trace") {
            if (hasValue) fail("takes no value");
            page.consoleTrace = true;
            page.args.insert(page.args.end(), {"--trace", "-"});
        } else if (among(kFlags, key)) {
            if (hasValue) fail("takes no value");
            page.args.push_back("--" + key);
        } else if (among(kValued, key)) {
            if (!hasValue) fail("needs a value (" + key + "=...)");
            page.args.push_back("--" + key);
            page.args.push_back(value);
        } else {
            fail("not an option of the game in a page");
        }
    }
    return page;
}

}  // namespace app
