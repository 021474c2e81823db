/*
 * Decides which requests may be opened and what address each becomes. Every request to addressFor
 * ends as an unchanged web address, a file: address for a shipped page, or an empty string with a
 * line in the log. RecordingBrowser passes requests through that same gate and sorts them into two
 * lists. It holds the log by reference, so the log must outlive it.
 */
#include "platform/device/browser.h"

#include <cctype>

namespace engine {
namespace {

// Only the text is lowered, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string_view hostOf(std::string_view authority) {
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        // Colons inside brackets belong to an IPv6 address, so this comes before the port cut:
        // "[::1]:80" gives "[::1]", while "[]" or an unclosed bracket gives nothing.
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return {};
        return authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}  // namespace

// Quoted so that a refused address with odd characters still reads as one value in the log.
std::string quotedAddress(std::string_view url) {
    std::string out = "\"";
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        // A newline becomes \x0a. Escaping the backslash too keeps a literal "\x0a" in the address
        // distinct from an escaped newline; bytes from 0x80 up pass unchanged.
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string refusalLine(std::string_view url) {
    return "browser: refused to open " + quotedAddress(url) + ": not an http(s) web address";
}

bool isWebAddress(std::string_view url) {
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    return !hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

bool isShippedPage(std::string_view name) {
    constexpr std::string_view kEnding = ".html";
    // A bare ".html" fails the length test; slashes and further dots fail the loop below, so a
    // name cannot point into another folder.
    if (name.size() <= kEnding.size() || !name.ends_with(kEnding)) return false;
    for (char c : name.substr(0, name.size() - kEnding.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

std::string fileAddress(const std::filesystem::path& absolute) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : absolute.generic_string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        }
    }
    return out;
}

std::string Browser::addressFor(const std::string& url, Log& log) const {
    if (isWebAddress(url)) return url;
    if (isShippedPage(url)) {
        // An unset callback counts as not found, since calling an empty std::function throws.
        if (auto file = findShippedPage ? findShippedPage(url) : std::nullopt)
            return fileAddress(std::filesystem::absolute(*file));
        log.write("browser: the game's own page " + quotedAddress(url) + " is not installed");
        return "";
    }
    log.write(refusalLine(url));
    return "";
}

RecordingBrowser::RecordingBrowser(Log& log) : log_(log) {}

bool RecordingBrowser::open(const std::string& url) {
    const std::string address = addressFor(url, log_);
    if (address.empty()) {
        refused_.push_back(url);
        return false;
    }
    // The opened list holds the resolved address, whereas the refused list holds the request as
    // given.
    opened_.push_back(address);
    if (onOpen) onOpen(address);
    return true;
}

}  // namespace engine
