#pragma once
// How code names the words a person reads. tr("Music") is "Musik" while German is shown; a
// table of texts written before any language is chosen marks them trNoop("Music") and passes
// them through tr() where they are drawn. Both names are what the extraction script looks for.
#include <string>
#include <string_view>

#include "platform/i18n/catalogue.h"

namespace engine {

inline std::string tr(std::string_view english) {
    return std::string(shownCatalogue().lookup(english));
}
constexpr const char* trNoop(const char* english) {
    return english;
}

}  // namespace engine
