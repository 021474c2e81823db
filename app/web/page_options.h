#pragma once
// The page address as the game's command line: `?autoplay&rounds=2&set=glass=3` is
// `--autoplay --rounds 2 --set glass=3`, so the one option parser serves the browser too.
// Two options exist only in the page, for tests: `speed=N` (N fixed 1/60 s steps per displayed
// frame, in place of time from the frame timestamps) and `frames=N` (stop after N game frames).
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct PageOptions {
    std::vector<std::string> args;  // for parseOptions
    int speed = 0;                  // 0: game time from the frame timestamps
    long frames = 0;                // 0: no frame limit
    bool consoleTrace = false;      // trace lines also go to the console
    std::string error;              // non-empty: what was wrong with the address
};

PageOptions pageOptions(std::string_view query);

// %XX and '+' as a page address writes them.
std::string decodeQueryPart(std::string_view text);

}  // namespace app
