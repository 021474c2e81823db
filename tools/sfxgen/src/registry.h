#pragma once
// The list of sounds. Each recipe file registers its own sounds with SFX_SOUND, so adding a
// sound means adding or editing one file under recipes/ and nothing else.
//
//   SFX_SOUND(pop, {.seconds = 0.35, .about = "bubbly pop when an item lands"}) {
//       ... add voices to `out` ...
//   }
//
// The generator writes into `out`, already sized to the sound's length (plus `tail` seconds
// for a loop, which the finishing step folds back onto the start). Levels, DC and the 16-bit
// file are the finishing step's business, not the recipe's.
#include <string>
#include <vector>

#include "buffer.h"

namespace sfx {

// The figures a finished sound must meet: its length, channels and level; the checker holds
// every generated file to them.
struct SoundTarget {
    double seconds = 1.0;
    int channels = 1;
    // A loop is played over and over: its end must flow into its start. The generator may
    // render `tail` seconds past the end (ringing notes, reverb); they are added onto the start.
    bool loop = false;
    double tail = 0.0;
    // One-shots are brought to this peak; a loop with rmsDb set is brought to that RMS instead,
    // with a limiter holding its peaks under ceilingDb.
    double peakDb = -3.0;
    double rmsDb = 0.0;  // 0: not used
    double ceilingDb = -1.5;
    const char* about = "";
};

using Generator = void (*)(Buffer& out);

struct Recipe {
    std::string name;
    SoundTarget target;
    Generator generate;
    std::size_t frames() const { return frameAt(target.seconds); }
};

// Registers a recipe; called from static initialisers, so it must not depend on order.
bool registerSound(const char* name, const SoundTarget& target, Generator generate);
// All recipes sorted by name. Fails loudly if two recipe files claim the same name.
const std::vector<Recipe>& recipes();

}  // namespace sfx

#define SFX_SOUND(ident, ...)                                                               \
    static void sfxGenerate_##ident(::sfx::Buffer& out);                                    \
    [[maybe_unused]] static const bool sfxRegistered_##ident =                              \
        ::sfx::registerSound(#ident, ::sfx::SoundTarget __VA_ARGS__, &sfxGenerate_##ident); \
    static void sfxGenerate_##ident(::sfx::Buffer& out)
