#pragma once
// Fills a translated sentence's {name} places with their values, wherever the language put
// them. A value the sentence has no place for goes unused; a {name} with no value stays as
// written.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

std::string fillIn(std::string_view sentence,
                   const std::vector<std::pair<std::string_view, std::string>>& values);

}  // namespace engine
