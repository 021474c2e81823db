/*
 * Gathers recipes in a list as static initialisers register them, then sorts and checks a copy on
 * the first call of recipes(), after which further registrations would go unseen.
 */
#include "registry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sfx {
namespace {

// Being local to the function, the list is built on first use, whichever source file's
// initialisers run first.
std::vector<Recipe>& pending() {
    static std::vector<Recipe> list;
    return list;
}

}  // namespace

bool registerSound(const char* name, const SoundTarget& target, Generator generate) {
    pending().push_back({name, target, generate});
    return true;
}

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> sorted = [] {
        std::vector<Recipe> list = pending();
        std::sort(list.begin(), list.end(),
                  [](const Recipe& a, const Recipe& b) { return a.name < b.name; });
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (list[i].name == list[i - 1].name) {
                std::fprintf(stderr, "sfxgen: two recipes are both named \"%s\"\n",
                             list[i].name.c_str());
                std::exit(2);
            }
        }
        return list;
    }();
    return sorted;
}

}  // namespace sfx
