#pragma once
// The check of the finished files: what a build must have produced for every recipe.
#include <filesystem>
#include <string>
#include <vector>

#include "registry.h"

namespace sfx {

struct CheckReport {
    std::string name;
    double seconds = 0;
    int channels = 0;
    double peakDb = -999, rmsDb = -999;
    double dc = 0;        // largest channel mean, full scale = 1
    double seamJump = 0;  // loops: last-to-first step, in units of the typical step
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

CheckReport checkSound(const std::filesystem::path& file, const std::string& name,
                       const SoundTarget& target);

// Checks every recipe's file in `dir`, prints a table, returns the number of failed sounds.
int checkAll(const std::filesystem::path& dir);

// Feeds the check deliberately broken files and confirms it rejects each for the right reason;
// returns the number of faults it failed to catch (or good files it refused).
int selfTest(const std::filesystem::path& scratch);

}  // namespace sfx
