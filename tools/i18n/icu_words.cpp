// Writes the words ICU knows of one language as a gettext catalogue, merged into that
// language's compiled catalogue at build time: the numbers one to nine spelt out (what the
// grown-ups' gate asks for) and the language's name in itself (what the grown-ups' corner
// shows). Nobody types these: they come from ICU's rules and names for the language.
//
//     icu_words CODE OUT.po
#include <unicode/locdspnm.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The game's codes are BCP 47 tags ("pt-BR", "zh-Hant"); ICU takes them with underscores.
std::string icuName(std::string code) {
    for (char& c : code)
        if (c == '-') c = '_';
    return code;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// ICU's Romanian rules still write s and t with a cedilla (U+015F, U+0163), the letters of old
// fonts; Romanian writes them with a comma below (U+0219, U+021B).
std::string romanianCommas(std::string s) {
    const std::pair<std::string, std::string> swaps[] = {{"\xc5\x9f", "\xc8\x99"},
                                                         {"\xc5\xa3", "\xc8\x9b"},
                                                         {"\xc5\x9e", "\xc8\x98"},
                                                         {"\xc5\xa2", "\xc8\x9a"}};
    for (const auto& [from, to] : swaps)
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: icu_words CODE OUT.po\n";
        return 2;
    }
    const std::string code = argv[1];
    const icu::Locale locale(icuName(code).c_str());

    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat spellout(icu::URBNF_SPELLOUT, locale, status);
    if (U_FAILURE(status)) {
        std::cerr << "icu_words: " << code << ": ICU has no spell-out rules ("
                  << u_errorName(status) << ")\n";
        return 1;
    }
    // ICU falls back to other rules (its root's, English) for a language it lacks; numbers in
    // another language would be a question the grown-up cannot read.
    const icu::Locale actual = spellout.getLocale(ULOC_ACTUAL_LOCALE, status);
    if (U_FAILURE(status) || std::string(actual.getLanguage()) != locale.getLanguage()) {
        std::cerr << "icu_words: " << code << ": ICU spells numbers out only in \""
                  << actual.getName() << "\", not in this language\n";
        return 1;
    }

    // A whole header, so that msgfmt --check has nothing to say of it.
    std::string po =
        "msgid \"\"\nmsgstr \"\"\n"
        "\"Project-Id-Version: juicemaker\\n\"\n"
        "\"PO-Revision-Date: 2000-01-01 00:00+0000\\n\"\n"
        "\"Last-Translator: ICU\\n\"\n"
        "\"Language-Team: ICU\\n\"\n"
        "\"Language: " +
        icuName(code) +
        "\\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (int n = 1; n <= 9; ++n) {
        icu::UnicodeString word;
        spellout.format(static_cast<int32_t>(n), word);
        std::string text = utf8(word);
        if (code == "ro") text = romanianCommas(text);
        if (text.empty() || text == std::to_string(n)) {
            std::cerr << "icu_words: " << code << ": ICU spells " << n << " as \"" << text
                      << "\"\n";
            return 1;
        }
        po += "\nmsgctxt \"number\"\nmsgid \"" + std::to_string(n) + "\"\nmsgstr " + quoted(text) +
              "\n";
    }

    // As it stands at the start of a line, alone on a button: "Español", not "español".
    UDisplayContext context = UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE;
    std::unique_ptr<icu::LocaleDisplayNames> names(
        icu::LocaleDisplayNames::createInstance(locale, &context, 1));
    icu::UnicodeString name;
    if (names) names->localeDisplayName(locale, name);
    if (name.isEmpty() || utf8(name) == icuName(code)) {
        std::cerr << "icu_words: " << code << ": ICU has no name for this language in itself\n";
        return 1;
    }
    po += "\nmsgctxt \"language name\"\nmsgid " + quoted(code) + "\nmsgstr " + quoted(utf8(name)) +
          "\n";

    std::ofstream out(argv[2], std::ios::binary);
    out << po;
    out.close();
    if (!out) {
        std::cerr << "icu_words: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
