#pragma once
// The command line of `juicemaker`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene;  // empty: the first scene of the game
    std::vector<std::pair<std::string, std::string>> sets;
    std::string script;
    std::string prefs;
    std::optional<bool> online;
    std::string trace;
    std::optional<double> maxSeconds;
    std::string screenshotDir;
    double screenshotEvery = 0;  // also a PNG every so many game seconds
    std::string contentDir;
    std::string backend;    // empty: the first built one that suits the other options
    std::string statsFile;  // frame timings, written at exit
    std::string frameLog;   // every frame's work, written as the run goes
    bool mute = false;
    bool hand = true;  // the helping hand after a while without a touch
    // Switch play for this run: 1 one switch, 2 two switches (0: as the stored setting says).
    int switches = 0;
    std::optional<double> switchSeconds;  // how long each choice stays highlighted
    std::optional<std::size_t> language;  // an index in the table of languages, for this run
    bool tapDrink = false;                // drinking by taps for this run
    bool verbose = false;
    bool help = false;
    bool version = false;
    // Robot player and monkey.
    bool autoplay = false;
    std::string fruit = "stawberry";
    int blender = 1;
    int glass = 1;
    std::string topping = "biscuit1";
    int straw = 1;
    int rounds = 1;
    std::optional<unsigned> randomSeed;
    std::optional<unsigned> monkeySeed;
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: what was wrong, for the usage message
};

ParseResult parseOptions(const std::vector<std::string>& args);
// The stored settings a run's options stand in for, by their stored names.
std::vector<std::pair<std::string, int>> runSettings(const Options& options);
const char* usageLine();
std::string helpText();

}  // namespace app
