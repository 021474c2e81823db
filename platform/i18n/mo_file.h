#pragma once
// Reading a compiled gettext catalogue (a .mo file, as msgfmt writes it) into a Catalogue.
// Every count, length and offset in the file is checked against its size before it is used,
// so a damaged or hostile file is refused with what is wrong and where, never read past.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/i18n/catalogue.h"

namespace engine {

// Far more than the game's words in any language; a file beyond it is not a catalogue of ours.
inline constexpr std::size_t kMoFileLimit = 4u << 20;
inline constexpr std::size_t kMoEntryLimit = 20000;

struct MoRead {
    Catalogue catalogue;
    std::string error;  // empty when the whole file was read; else what is wrong, and where
    bool ok() const { return error.empty(); }
};

// `name` is the file's name for the error ("locale/de.mo"), `code` the language it holds.
MoRead readMo(std::string_view bytes, const std::string& name, const std::string& code);

}  // namespace engine
