/*
 * Reads gettext PO files into maps from source text to translation. The reader goes line by line,
 * gathering context, id and text until a new entry, a blank line or the end of the file closes the
 * entry and stores it if it is usable. Quoted continuation lines extend whichever field was opened
 * last.
 */
#include "tests/support/po_catalogue.h"

#include <fstream>

namespace testing_support {

namespace {

// The text of a quoted PO string, its escapes undone.
std::string unquote(const std::string& line) {
    // Searching for the closing quote from the end keeps escaped quotes inside the text. A line
    // with fewer than two quotes gives an empty string.
    const auto open = line.find('"'), close = line.rfind('"');
    std::string out;
    if (open == std::string::npos || close <= open) return out;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\' || i + 1 >= close) {
            out.push_back(line[i]);
            continue;
        }
        const char e = line[++i];
        out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
    }
    return out;
}

}  // namespace

Catalogue readPo(const std::filesystem::path& file) {
    Catalogue out;
    std::ifstream in(file);
    std::string line, context, id, text, *into = nullptr;
    bool fuzzy = false;
    auto finish = [&] {
        // The file's header has an empty msgid, so it is dropped here together with the
        // untranslated and fuzzy entries.
        if (!id.empty() && !text.empty() && !fuzzy)
            out[context.empty() ? id : context + '\x04' + id] = text;
        context.clear(), id.clear(), text.clear();
        fuzzy = false;
        into = nullptr;
    };
    while (std::getline(in, line)) {
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
            // Closing the previous entry clears the flag, so the flag for the coming entry is set
            // only afterwards.
            finish();
            fuzzy = true;
        } else if (line.rfind("msgctxt", 0) == 0) {
            const bool keepFuzzy = fuzzy;
            finish();
            fuzzy = keepFuzzy;
            into = &context;
            *into = unquote(line);
        } else if (line.rfind("msgid ", 0) == 0) {
            // A msgid straight after a msgctxt belongs to the same entry, and closing here would
            // lose its context. Otherwise it starts a new entry, and a fuzzy mark read just before
            // it is carried over.
            if (into != &context) {
                const bool keepFuzzy = fuzzy;
                finish();
                fuzzy = keepFuzzy;
            }
            into = &id;
            *into = unquote(line);
        } else if (line.rfind("msgstr", 0) == 0) {
            into = &text;
            *into = unquote(line);
        } else if (line.rfind('"', 0) == 0 && into) {
            *into += unquote(line);
        } else if (line.empty()) {
            finish();
        }
    }
    // The last entry may end with the file, with no blank line to close it.
    finish();
    return out;
}

std::map<std::string, Catalogue> sourceCatalogues() {
    std::map<std::string, Catalogue> out;
    const std::filesystem::path dir =
        std::filesystem::path(JM_SOURCE_CONTENT_DIR).parent_path() / "po";
    // With the error code, a folder that cannot be opened gives an empty result instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".po")
            out[entry.path().stem().string()] = readPo(entry.path());
    return out;
}

}  // namespace testing_support
