#pragma once
// Where a sound clip's file is and how long it plays. Scenes name their clips as the
// synthesiser writes them ("sounds/pop.wav"); an installed game carries the same sounds as
// Ogg Vorbis files of the same name ("sounds/pop.ogg"), so a clip is looked for as named first
// and then as its Ogg twin. Both kinds say their exact length in their headers: a WAV its data
// size, an Ogg Vorbis stream its last page's sample position. The two agree to the sample, so
// every voice lasts as long in game time whichever file it came from.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/asset_paths.h"

namespace engine {

// The file that plays for `clip`: the clip as named, else (for a ".wav" name) its ".ogg" twin.
std::optional<std::filesystem::path> resolveClip(const AssetPaths& assets, const std::string& clip);

// Seconds of sound in a PCM WAV or an Ogg Vorbis file; nullopt when it is neither or is cut
// short.
std::optional<double> clipFileSeconds(const std::filesystem::path& file);

// Seconds of an Ogg Vorbis stream from the start of its file (`head`, which holds the first
// page) and its end (`tail`, which holds the last whole page); nullopt when no such page is
// there intact.
std::optional<double> oggVorbisSeconds(const std::string& head, const std::string& tail);

}  // namespace engine
