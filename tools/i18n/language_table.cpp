// Writes the game's languages as the page reads them before any of the game's code arrives:
// {"codes":["en","es",...],"rtl":["ar","he"]}, the codes in the order of the game's own table,
// whose index is the stored setting. The page chooses from it, so it must be this table.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/i18n/languages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: language_table OUT.json\n";
        return 2;
    }
    std::string codes, rtl;
    for (const engine::Language& language : engine::languages()) {
        const std::string quoted = std::string("\"") + language.code + "\"";
        codes += (codes.empty() ? "" : ",") + quoted;
        if (language.rightToLeft) rtl += (rtl.empty() ? "" : ",") + quoted;
    }
    std::ofstream out(argv[1]);
    out << "{\"codes\":[" << codes << "],\"rtl\":[" << rtl << "]}\n";
    out.close();
    if (!out) {
        std::cerr << "language_table: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
