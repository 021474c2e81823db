/*
 * Keeps translations in a hash map keyed by the English text, with its context in front when there
 * is one, and holds the one catalogue currently shown. add() and find() go through the same key
 * rule, so both sides agree on what an entry is called. showCatalogue() replaces the shared
 * catalogue whole, and shownRightToLeft() asks it for its code on each call, so the direction
 * follows the swap.
 */
#include "platform/i18n/catalogue.h"

#include "platform/i18n/languages.h"

namespace engine {

namespace {
// gettext's own separator of context and text in a compiled catalogue.
constexpr char kContextEnd = '\x04';

Catalogue& shown() {
    static Catalogue catalogue;
    return catalogue;
}
}  // namespace

std::string Catalogue::key(std::string_view context, std::string_view english) {
    std::string k;
    if (!context.empty()) {
        k.reserve(context.size() + 1 + english.size());
        k.append(context);
        k.push_back(kContextEnd);
    }
    k.append(english);
    return k;
}

void Catalogue::add(std::string_view context, std::string_view english, std::string translation) {
    entries_.insert_or_assign(key(context, english), std::move(translation));
}

std::optional<std::string_view> Catalogue::findKey(std::string_view k) const {
    const auto found = entries_.find(k);
    if (found == entries_.end()) return std::nullopt;
    // The view points into the map's own string, so it lasts until that entry is overwritten or
    // its catalogue is replaced.
    return std::string_view(found->second);
}

std::string_view Catalogue::lookup(std::string_view context, std::string_view english) const {
    // The fallback is the caller's own view, good no longer than the text passed in.
    return find(context, english).value_or(english);
}

std::optional<std::string_view> Catalogue::find(std::string_view context,
                                                std::string_view english) const {
    if (entries_.empty()) return std::nullopt;
    // Without a context the English text already is the key, so no string is built.
    return context.empty() ? findKey(english) : findKey(key(context, english));
}

const Catalogue& shownCatalogue() {
    return shown();
}

void showCatalogue(Catalogue catalogue) {
    shown() = std::move(catalogue);
}

bool shownRightToLeft() {
    const auto language = languageByCode(shown().code());
    // A code missing from the table counts as left to right.
    return language && languages()[*language].rightToLeft;
}

}  // namespace engine
