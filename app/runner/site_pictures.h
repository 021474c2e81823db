#pragma once
// The pictures a site carries beyond what the scenes' forecasts name (those a component picks
// while it plays), in the order the game wants them read when nothing else is to be done.
#include <string>
#include <vector>

#include "platform/device/asset_paths.h"

namespace app {

// The pictures named in `pictures.list` (a path a line, as "pictures/x.svg"), each once and by
// name, which is how the round's scenes number their own; none where there is no list (a
// desktop reads a picture as it makes it). A line that names no picture is skipped with a
// warning in `warnings` giving the file, line and text.
std::vector<std::string> sitePictures(const engine::AssetPaths& assets,
                                      std::vector<std::string>& warnings);

}  // namespace app
