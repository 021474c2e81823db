#pragma once
// The translations of the game's catalogues as translators write them (po/CODE.po), for tests
// that check what each language shows.
#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// English text -> its translation, fuzzy and untranslated entries left out; an entry with a
// context is keyed "context\x04text", as gettext keys it.
using Catalogue = std::map<std::string, std::string>;

Catalogue readPo(const std::filesystem::path& file);

// Every po/CODE.po of the source tree, by CODE.
std::map<std::string, Catalogue> sourceCatalogues();

}  // namespace testing_support
