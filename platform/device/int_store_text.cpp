// The store's file format, apart from the file system: reading bytes into values and damage,
// and writing values as bytes. The reader streams (no document tree), so neither size nor depth
// of what it is given can exhaust the stack; a text it gives up on is read again member by
// member, so that broken text costs only the members it breaks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/device/int_store.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kLow = std::numeric_limits<int>::min();
constexpr std::int64_t kHigh = std::numeric_limits<int>::max();
constexpr const char* kOutOfRange = "out of the integer range";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view s) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        return i > start;
    };
    if (i < s.size() && s[i] == '-') ++i;
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

// The JSON reader gives up on the whole text at a number beyond the range of a double (1e400),
// which would cost every other stored value. Each such number is rewritten in place, at the
// same length, as one that is merely far too large for an int, so that it costs only its own
// key and byte positions in later messages stay true.
std::string tameHugeNumbers(std::string_view text) {
    std::string out(text);
    std::size_t i = 0;
    while (i < out.size()) {
        const char c = out[i];
        if (c == '"') {
            for (++i; i < out.size() && out[i] != '"'; ++i) {
                if (out[i] == '\\') ++i;
            }
            ++i;
            continue;
        }
        if (c != '-' && !isDigit(c)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < out.size() && (isDigit(out[end]) || out[end] == '-' || out[end] == '+' ||
                                    out[end] == '.' || out[end] == 'e' || out[end] == 'E')) {
            ++end;
        }
        const std::string token = out.substr(i, end - i);
        // The shortest number past a double's range ("2e308") has five characters, as does its
        // replacement.
        constexpr std::string_view kReplacement = "9e307";
        if (token.size() >= kReplacement.size() && isJsonNumber(token) &&
            std::isinf(std::strtod(token.c_str(), nullptr))) {
            out.replace(
                i, token.size(),
                std::string(kReplacement) + std::string(token.size() - kReplacement.size(), ' '));
        }
        i = end;
    }
    return out;
}

// The top-level members read so far: a later member of the same name wins, usable or not, as
// in the saved file.
class Members {
  public:
    void keep(const std::string& key, int value) {
        damaged_.erase(key);
        values_[key] = value;
        ++count_;
    }
    void damage(const std::string& key, std::string why) {
        values_.erase(key);
        damaged_[key] = {count_++, std::move(why)};
    }
    std::size_t count() const { return count_; }

    void into(IntStore::Parsed& result) && {
        result.values = std::move(values_);
        std::vector<std::pair<std::size_t, IntStore::Damage>> ordered;
        ordered.reserve(damaged_.size());
        for (auto& [key, found] : damaged_) {
            ordered.push_back({found.first, IntStore::Damage{key, std::move(found.second)}});
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : ordered) result.damaged.push_back(std::move(entry.second));
    }

  private:
    std::size_t count_ = 0;
    std::map<std::string, int> values_;
    std::map<std::string, std::pair<std::size_t, std::string>> damaged_;  // key: (order, why)
};

// Sees the parser's events and keeps what the top-level object's members are worth.
class Reader {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return scalar("null", "null, not an integer"); }
    bool boolean(bool) { return scalar("a boolean", "a boolean, not an integer"); }
    bool number_integer(number_integer_t value) {
        if (depth_ != 1 || value < kLow || value > kHigh) return scalar("a number", kOutOfRange);
        return usable(static_cast<int>(value));
    }
    bool number_unsigned(number_unsigned_t value) {
        if (depth_ != 1 || value > static_cast<number_unsigned_t>(kHigh))
            return scalar("a number", kOutOfRange);
        return usable(static_cast<int>(value));
    }
    bool number_float(number_float_t value, const string_t&) {
        return scalar("a number", std::fabs(value) > static_cast<double>(kHigh)
                                      ? kOutOfRange
                                      : "a fraction, not an integer");
    }
    bool string(string_t&) { return scalar("a string", "a string, not an integer"); }
    bool binary(binary_t&) { return scalar("binary data", "binary data, not an integer"); }
    bool start_object(std::size_t) { return open("an object"); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open("an array"); }
    bool end_array() { return close(); }
    bool key(string_t& name) {
        if (depth_ == 1) key_ = name;
        return true;
    }
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        const bool tooLarge = dynamic_cast<const Json::out_of_range*>(&e) != nullptr;
        unusable_ = std::string(tooLarge ? "a number too large" : "parse error") + " at byte " +
                    std::to_string(byte);
        return false;
    }

    IntStore::Parsed finish() && {
        IntStore::Parsed result;
        if (!unusable_.empty()) {
            result.unusable = std::move(unusable_);
            return result;
        }
        std::move(members_).into(result);
        return result;
    }

  private:
    // A value at the top level is the whole file; inside a member it belongs to that member.
    bool scalar(const char* what, const char* why) {
        if (depth_ == 0) return notAnObject(what);
        if (depth_ == 1) damage(why);
        return true;
    }
    bool open(const char* what) {
        if (depth_ == 0 && std::string_view(what) != "an object") return notAnObject(what);
        if (depth_ == 1) damage(std::string(what) + ", not an integer");
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool notAnObject(const char* what) {
        unusable_ = std::string("the top level is ") + what + ", not an object";
        return false;
    }
    bool usable(int value) {
        members_.keep(key_, value);
        return true;
    }
    void damage(std::string why) { members_.damage(key_, std::move(why)); }

    int depth_ = 0;
    std::string key_;
    Members members_;
    std::string unusable_;
};

// One member's value read on its own: the integer it holds, or why it holds none.
class ValueReader {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return scalar("null, not an integer"); }
    bool boolean(bool) { return scalar("a boolean, not an integer"); }
    bool number_integer(number_integer_t value) {
        if (depth_ == 0) {
            if (value < kLow || value > kHigh) return scalar(kOutOfRange);
            value_ = static_cast<int>(value);
        }
        return true;
    }
    bool number_unsigned(number_unsigned_t value) {
        if (depth_ == 0) {
            if (value > static_cast<number_unsigned_t>(kHigh)) return scalar(kOutOfRange);
            value_ = static_cast<int>(value);
        }
        return true;
    }
    bool number_float(number_float_t value, const string_t&) {
        return scalar(std::fabs(value) > static_cast<double>(kHigh) ? kOutOfRange
                                                                    : "a fraction, not an integer");
    }
    bool string(string_t&) { return scalar("a string, not an integer"); }
    bool binary(binary_t&) { return scalar("binary data, not an integer"); }
    bool start_object(std::size_t) { return open("an object, not an integer"); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open("an array, not an integer"); }
    bool end_array() { return close(); }
    bool key(string_t&) { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        invalid_ = true;
        return false;
    }

    void refuse() { invalid_ = true; }
    bool invalid() const { return invalid_; }
    std::optional<int> value() const { return value_; }
    const std::string& why() const { return why_; }

  private:
    bool scalar(const char* why) {
        if (depth_ == 0) why_ = why;
        return true;
    }
    bool open(const char* why) {
        if (depth_ == 0) why_ = why;
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool invalid_ = false;
    std::optional<int> value_;
    std::string why_;
};

// A little of the file's text for a message, as JSON writes it, so that no byte of it can break
// the log line.
std::string excerpt(std::string_view text) {
    constexpr std::size_t kLongest = 24;
    std::string shown(text.substr(0, kLongest));
    if (text.size() > kLongest) shown += "...";
    return Json(shown).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads what it can of a text the JSON reader gave up on. Each member is `"key": value` up to
// the next comma, closing brace or line end; brackets and strings are followed only within
// their line (a string cannot hold a line break), so damage never reaches past the end of its
// own line, and the stored values, one to a line as the game writes them, each stand alone.
class Salvager {
  public:
    explicit Salvager(std::string_view text) : text_(text) {}

    // `whyStrict`: what the JSON reader said; kept when nothing can be read.
    IntStore::Parsed read(std::string whyStrict) && {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (isBlank(c) || c == '\n' || c == ',' || c == '{') {
                ++pos_;
            } else if (c == '}') {
                closed_ = true;
                ++pos_;
            } else if (c == '"') {
                member();
            } else {
                // Up to where a member could start again; a quote may be inside a comment.
                const std::size_t end =
                    std::max(std::min(text_.find_first_of(",{}\n", pos_), text_.size()), pos_ + 1);
                note("unreadable text", pos_, text_.substr(pos_, end - pos_));
                pos_ = end;
            }
        }
        IntStore::Parsed result;
        if (members_.count() == 0) {
            result.unusable = std::move(whyStrict);
            return result;
        }
        if (!closed_) broken_.push_back("the text ends before the object closes");
        std::move(members_).into(result);
        // What broke the text may be nothing read here (a comma too many): the reader's own
        // words say where.
        if (broken_.empty() && result.damaged.empty()) broken_.push_back(std::move(whyStrict));
        result.broken = std::move(broken_);
        return result;
    }

  private:
    static constexpr std::size_t kNone = std::string_view::npos;

    void member() {
        closed_ = false;
        const std::size_t start = pos_;
        const std::size_t close = stringEnd(start);
        const Json name = close == kNone
                              ? Json()
                              : Json::parse(text_.substr(start, close + 1 - start), nullptr, false);
        if (!name.is_string()) {
            const std::size_t end = close == kNone ? lineEnd(start) : extentEnd(close + 1, true);
            note("unreadable text", start, text_.substr(start, end - start));
            pos_ = std::max(end, start + 1);
            return;
        }
        const std::string key = name.get<std::string>();
        std::size_t at = skipBlanks(close + 1);
        if (at >= text_.size() || text_[at] != ':') {
            members_.damage(key, "not followed by a colon (byte " + std::to_string(at + 1) + ")");
            pos_ = std::max(extentEnd(at, true), at + 1);
            return;
        }
        at = skipBlanks(at + 1);
        const std::size_t end = extentEnd(at, true);
        std::string_view value = text_.substr(at, end - at);
        while (!value.empty() && isBlank(value.back())) value.remove_suffix(1);
        pos_ = end;
        if (value.empty()) {
            members_.damage(key, "without a value (byte " + std::to_string(at + 1) + ")");
            return;
        }
        ValueReader reader;
        try {
            // A zero byte would end the value early for the JSON reader.
            if (value.find('\0') == std::string_view::npos)
                Json::sax_parse(value, &reader);
            else
                reader.refuse();
        } catch (const std::exception&) {
            // The parser reports through the reader; this is only for what it cannot.
            members_.damage(key, "unreadable at byte " + std::to_string(at + 1));
            return;
        }
        if (reader.invalid()) {
            // A quote left open swallows what follows it on the line; the damage ends at the
            // first comma instead, so the next member on the line is read all the same.
            const std::size_t comma = text_.find_first_of(",}\n", at);
            if (comma < end) {
                value = text_.substr(at, comma - at);
                pos_ = comma;
            }
            members_.damage(
                key, "not valid JSON at byte " + std::to_string(at + 1) + ": " + excerpt(value));
        } else if (reader.value()) {
            members_.keep(key, *reader.value());
        } else {
            members_.damage(key, reader.why());
        }
        if (pos_ < text_.size() && text_[pos_] == '"')
            broken_.push_back("a comma missing at byte " + std::to_string(pos_ + 1));
    }

    void note(const char* what, std::size_t at, std::string_view text) {
        broken_.push_back(std::string(what) + " at byte " + std::to_string(at + 1) + ": " +
                          excerpt(text));
    }

    std::size_t skipBlanks(std::size_t at) const {
        while (at < text_.size() && isBlank(text_[at])) ++at;
        return at;
    }
    std::size_t lineEnd(std::size_t from) const {
        const std::size_t end = text_.find('\n', from);
        return end == kNone ? text_.size() : end;
    }
    // The closing quote of the string opened at `quote`; kNone if its line ends first.
    std::size_t stringEnd(std::size_t quote) const {
        for (std::size_t i = quote + 1; i < text_.size(); ++i) {
            if (text_[i] == '\n') return kNone;
            if (text_[i] == '"') return i;
            if (text_[i] == '\\') ++i;
        }
        return kNone;
    }
    // Where the member text from `from` ends: at a comma or closing brace outside brackets and
    // strings, at the line's end, or (`beforeKey`) where a string follows a value after a space,
    // which is the next member with its comma missing.
    std::size_t extentEnd(std::size_t from, bool beforeKey) const {
        int depth = 0;
        bool spaceAfterValue = false, sawValue = false;
        std::size_t i = from;
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '\n') return i;
            if (depth == 0 && (c == ',' || c == '}')) return i;
            if (isBlank(c)) {
                spaceAfterValue = sawValue;
                ++i;
                continue;
            }
            if (c == '"') {
                if (beforeKey && depth == 0 && spaceAfterValue) return i;
                const std::size_t close = stringEnd(i);
                if (close == kNone) return lineEnd(i);
                i = close + 1;
            } else {
                if (c == '[' || c == '{') ++depth;
                if ((c == ']' || c == '}') && depth > 0) --depth;
                ++i;
            }
            sawValue = true;
            spaceAfterValue = false;
        }
        return i;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool closed_ = false;  // the last thing read was the object's closing brace
    Members members_;
    std::vector<std::string> broken_;
};

}  // namespace

IntStore::Parsed IntStore::parse(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Parsed empty;
        empty.unusable = "the file is empty";
        return empty;
    }
    const std::string tamed = tameHugeNumbers(text);
    // The JSON reader takes a zero byte for the end of the text and would pass over whatever
    // follows it unseen.
    const std::size_t zero = tamed.find('\0');
    if (zero != std::string::npos)
        return Salvager(tamed).read("a zero byte at byte " + std::to_string(zero + 1));
    Reader reader;
    Parsed strict;
    try {
        Json::sax_parse(tamed, &reader);
        strict = std::move(reader).finish();
    } catch (const std::exception& error) {
        // The streaming parser reports through the reader; this is only for what it cannot.
        strict.unusable = std::string("unreadable (") + error.what() + ")";
    }
    if (strict.unusable.empty()) return strict;
    // Broken text costs only what it breaks: the members around it are read all the same.
    return Salvager(tamed).read(std::move(strict.unusable));
}

std::string IntStore::serialise(const std::map<std::string, int>& values) {
    Json document = Json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Our keys are our own ASCII names; replacing bad bytes keeps a save from ever throwing.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
