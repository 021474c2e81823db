/*
 * Reads the picture list in one pass, keeping the lines that pass a prefix and suffix check, then
 * sorts them and drops repeats.
 */
#include "app/runner/site_pictures.h"

#include <algorithm>
#include <fstream>

namespace app {

std::vector<std::string> sitePictures(const engine::AssetPaths& assets,
                                      std::vector<std::string>& warnings) {
    std::vector<std::string> out;
    const auto list = assets.resolve("pictures.list");
    if (!list) return out;
    std::ifstream in(*list);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Blank lines give no warning but still count, so a reported number matches the file.
        if (line.empty()) continue;
        if (!line.starts_with("pictures/") || !line.ends_with(".svg")) {
            warnings.push_back(list->string() + ":" + std::to_string(number) +
                               ": not a picture: '" + line + "'");
            continue;
        }
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    // std::unique drops only neighbouring repeats, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace app
