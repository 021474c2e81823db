/*
 * Copies a sentence from left to right in a single pass, replacing each {name} that has a value.
 */
#include "platform/i18n/placeholders.h"

namespace engine {

std::string fillIn(std::string_view sentence,
                   const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string out;
    out.reserve(sentence.size());
    std::size_t i = 0;
    while (i < sentence.size()) {
        const std::size_t open = sentence.find('{', i);
        const std::size_t close =
            open == std::string_view::npos ? open : sentence.find('}', open + 1);
        // With no complete pair of braces left, the rest is copied as it stands below, a lone "{"
        // included.
        if (close == std::string_view::npos) break;
        out.append(sentence.substr(i, open - i));
        const std::string_view name = sentence.substr(open + 1, close - open - 1);
        bool filled = false;
        // If a name is listed twice, the first value wins.
        for (const auto& [key, value] : values)
            if (key == name) {
                out.append(value);
                filled = true;
                break;
            }
        if (!filled) out.append(sentence.substr(open, close - open + 1));
        // Goes on after the brace in the sentence, so braces inside an inserted value are not
        // filled in turn.
        i = close + 1;
    }
    out.append(sentence.substr(i));
    return out;
}

}  // namespace engine
