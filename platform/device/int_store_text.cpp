// The store's file format, apart from the file system: reading bytes into values and damage,
// and writing values as bytes. The reader streams (no document tree), so neither size nor depth
// of what it is given can exhaust the stack.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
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
        result.values = std::move(values_);
        std::vector<std::pair<std::size_t, IntStore::Damage>> ordered;
        ordered.reserve(damaged_.size());
        for (auto& [key, found] : damaged_) {
            ordered.push_back({found.first, IntStore::Damage{key, std::move(found.second)}});
        }
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : ordered) result.damaged.push_back(std::move(entry.second));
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
        damaged_.erase(key_);
        values_[key_] = value;
        ++members_;
        return true;
    }
    void damage(std::string why) {
        values_.erase(key_);
        damaged_[key_] = {members_++, std::move(why)};
    }

    int depth_ = 0;
    std::string key_;
    std::size_t members_ = 0;
    std::map<std::string, int> values_;
    std::map<std::string, std::pair<std::size_t, std::string>> damaged_;  // key: (order, why)
    std::string unusable_;
};

}  // namespace

IntStore::Parsed IntStore::parse(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Parsed empty;
        empty.unusable = "the file is empty";
        return empty;
    }
    const std::string tamed = tameHugeNumbers(text);
    Reader reader;
    try {
        Json::sax_parse(tamed, &reader);
    } catch (const std::exception& error) {
        // The streaming parser reports through the reader; this is only for what it cannot.
        Parsed failed;
        failed.unusable = std::string("unreadable (") + error.what() + ")";
        return failed;
    }
    return std::move(reader).finish();
}

std::string IntStore::serialise(const std::map<std::string, int>& values) {
    Json document = Json::object();
    for (const auto& [key, value] : values) document[key] = value;
    // Our keys are our own ASCII names; replacing bad bytes keeps a save from ever throwing.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace engine
