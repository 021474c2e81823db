/*
 * Keeps each integer as decimal text in a localStorage entry of its own, reached through two
 * JavaScript functions that return a status and pass text back through a pointer. A lookup asks
 * the browser once per name and remembers the answer, even when there was no value. A set changes
 * that memory before it tries the browser, so later reads see the new value even if storage
 * refused it.
 */
#include <emscripten.h>

#include <charconv>
#include <cstdlib>

#include "platform/device/int_store.h"

namespace engine {

namespace {

// 0: no entry; 1: `*out` holds the entry; -1: storage refused, `*out` holds the reason.
// Strings handed back are malloc'ed and freed by the caller.
// clang-format off
EM_JS(int, jm_storage_get, (const char* key, char** out), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        // `out` is a byte address while HEAPU32 counts four-byte words, hence the shift by two:
        // address 4096 is element 1024.
        HEAPU32[out >> 2] = allocateUTF8(value);
        return 1;
    } catch (e) {
        HEAPU32[out >> 2] = allocateUTF8(String(e && e.name ? e.name : e));
        return -1;
    }
});
// clang-format on

// 1: stored; 0: refused, `*out` holds the reason.
// clang-format off
EM_JS(int, jm_storage_set, (const char* key, const char* value, char** out), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        HEAPU32[out >> 2] = allocateUTF8(String(e && e.name ? e.name : e));
        return 0;
    }
});
// clang-format on

std::string takeString(char* text) {
    // Takes ownership of the text: it is copied, then freed, so the pointer must not be used
    // afterwards. Null gives an empty string.
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

std::string storageKey(const std::string& key) {
    return "juicemaker." + key;
}

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12px" yields 12 without an error;
    // only the check on `end` rejects it.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

PageIntStore::PageIntStore(Log& log) : IntStore({}, log), pageLog_(log) {}

void PageIntStore::refused(const std::string& why) {
    if (refusedOnce_) return;
    refusedOnce_ = true;
    pageLog_.write("store: the browser refuses its storage (" + why +
                   "); values are kept for this visit only");
}

std::optional<int> PageIntStore::get(const std::string& key) {
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    char* text = nullptr;
    const int found = jm_storage_get(storageKey(key).c_str(), &text);
    std::optional<int> value;
    if (found < 0) {
        refused(takeString(text));
    } else if (found > 0) {
        const std::string stored = takeString(text);
        value = parseInt(stored);
        if (!value)
            pageLog_.write("store: " + storageKey(key) + " holds \"" + stored.substr(0, 40) +
                           "\", not an integer; read as no value");
    }
    // Refusals and damaged text are remembered as no value too, so a damaged entry is logged once
    // per name, not at every read.
    known_[key] = value;
    return value;
}

bool PageIntStore::set(const std::string& key, int value) {
    known_[key] = value;
    char* why = nullptr;
    const bool saved =
        jm_storage_set(storageKey(key).c_str(), std::to_string(value).c_str(), &why) != 0;
    if (!saved) refused(takeString(why));
    if (onSet) onSet(key, value);
    return saved;
}

}  // namespace engine
