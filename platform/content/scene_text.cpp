/*
 * Turns positions in scene text into places a reader can find, and checks nesting before a parse.
 * The depth check walks the raw bytes and builds nothing. The fault report runs a SAX parse whose
 * handler ignores the values and stores only the failure, then converts the stored offset to a
 * line and column and trims the parser's message. Nothing is kept between calls.
 */
#include "platform/content/scene_text.h"

#include <nlohmann/json.hpp>

namespace engine {

// One pass with a single counter: brackets inside strings are skipped, and the two kinds share the
// counter without being matched to each other.
std::optional<std::size_t> firstTooDeep(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // an escaped quote does not end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns 2, the offset of the third bracket; depth equal to
            // the limit is still accepted.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

// Hears nothing but the fault, which the parser reports with its position.
class FaultFinder : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::size_t byte = 0;
    std::string token;
    std::string reason;

    // True tells the parser to carry on; a false from one of these handlers would end the parse
    // before the fault is reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        byte = position;
        token = lastToken;
        reason = e.what();
        return false;
    }
};

}  // namespace

std::string parseFault(const std::string& text) {
    FaultFinder finder;
    if (nlohmann::json::sax_parse(text, &finder)) return "line 1, column 1: malformed JSON";
    if (finder.reason.find("number overflow") != std::string::npos) {
        // Here the position lies just past the number, so its length is taken off: in "[1e999]"
        // byte 6 less 5 gives offset 1, column 2. The test keeps the unsigned subtraction from
        // wrapping.
        const std::size_t start =
            finder.byte >= finder.token.size() ? finder.byte - finder.token.size() : 0;
        return lineAndColumn(text, start) + ": number out of range: " + finder.token;
    }
    // The parser's own message repeats the place and the exception's id; keep only the reason.
    std::string reason = finder.reason;
    if (auto bracket = reason.find("] "); bracket != std::string::npos)
        reason = reason.substr(bracket + 2);
    if (auto column = reason.find("column"); column != std::string::npos)
        if (auto colon = reason.find(": ", column); colon != std::string::npos)
            reason = reason.substr(colon + 2);
    // The parser counts bytes read, including the offending one, so the offset is one less: "[x"
    // fails at 2, which is offset 1 and column 2.
    return lineAndColumn(text, finder.byte > 0 ? finder.byte - 1 : 0) +
           ": malformed JSON: " + reason;
}

}  // namespace engine
