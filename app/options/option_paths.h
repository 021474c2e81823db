#pragma once
// The files and folders the command line names, checked before the game starts: a run that
// would fail to write its screenshots or statistics says so at once, not after an hour.
#include <string>

#include "app/options/options.h"

namespace app {

// Creates the screenshot folder if needed; returns "" or what is wrong, naming the option.
std::string preparePaths(const Options& options);

}  // namespace app
