/*
 * Turns the command-line words into an Options and, from that, into the settings a run lays over
 * the stored ones. parseOptions walks the arguments once, left to right, using small strict
 * converters, and stops at the first problem with a message in the result's error field. The fruit
 * and topping names are checked after the walk, so the defaults are covered too. runSettings then
 * reads the finished Options, while usageLine and helpText hold hand-typed text that has to be
 * kept in step with the parser.
 */
#include "app/options/options.h"

#include <charconv>
#include <cmath>

#include "game/state/access_settings.h"
#include "game/state/fruits.h"
#include "platform/i18n/languages.h"

namespace app {

namespace {
// True only if the whole string is a number: from_chars stops at the first character it cannot
// use, so for "12x" the pointer falls short of the end. An empty string, a leading blank or plus
// sign, and a value too big for int fail as well. "-3" passes, so the range is left to the caller.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// The same end-to-end test as toInt, but for an unsigned type from_chars takes no minus sign, so
// "-1" is refused instead of wrapping round to a huge seed.
bool toUnsigned(const std::string& s, unsigned& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// std::stod throws on text that is no number, the empty string included, and on a value out of
// range; the catch turns both into false. It also accepts "inf" and "nan", hence isfinite, and
// reads just the front of "5s", where used is 1 but the size is 2. The output may have been
// written even when the answer is false, so callers must go by the result.
bool toSeconds(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out) && out > 0;
    } catch (...) {
        return false;
    }
}
}  // namespace

const char* usageLine() {
    return "usage: juicemaker [--headless] [--scene NAME] [--set FIELD=VALUE]... [--script FILE] "
           "[--prefs FILE] [--online|--offline] [--trace FILE|-] [--max-seconds S] "
           "[--screenshot-dir DIR] [--mute] [--no-hand] [--switch|--two-switch] "
           "[--switch-seconds S] [--tap-drink] [--lang CODE] [--autoplay [--fruit F] [--blender "
           "1-3] "
           "[--glass 1-4] "
           "[--topping T] [--straw 1-5] [--rounds N] [--random SEED]] [--monkey SEED] "
           "[--content DIR] [--backend NAME] [--stats FILE] [--frame-log FILE] [--verbose] "
           "[--help] [--version]";
}

// The usage line is wrapped in a std::string first because two character pointers cannot be joined
// with +. The limits quoted in the text, such as 0.5 to 10 seconds, are typed out here and must be
// changed together with the checks in parseOptions.
std::string helpText() {
    return std::string(usageLine()) +
           "\n\n"
           "A juice-making game for young children, in a window, or without one for tests.\n\n"
           "Options:\n"
           "  --headless            no window and no sound device; fixed 1/60 s steps, as fast as "
           "possible\n"
           "  --scene NAME          start on that scene instead of the first\n"
           "  --set FIELD=VALUE     set a game-state field before the start (repeatable)\n"
           "  --script FILE         drive the pointer from a script (see README)\n"
           "  --prefs FILE          where the stored integers live\n"
           "  --online, --offline   override what the device says about internet access\n"
           "  --trace FILE|-        JSON lines, one event per line ('-' for standard output)\n"
           "  --max-seconds S       game-time limit of a run (exit status 3 when reached; 0 for "
           "the monkey)\n"
           "  --screenshot-dir DIR  write a PNG at every scene start and at 'screenshot NAME'\n"
           "  --screenshot-every S  with --screenshot-dir: also a PNG every S seconds of game "
           "time\n"
           "  --mute                play no sound\n"
           "  --no-hand             never show the helping hand\n"
           "  --switch              one-switch play: choices are highlighted in turn, Space, "
           "Enter or a tap chooses\n"
           "  --two-switch          two-switch play: Space moves the highlight, Enter chooses\n"
           "  --switch-seconds S    how long each choice stays highlighted (0.5 to 10, default "
           "1.5)\n"
           "  --tap-drink           drinking by taps, no long hold needed\n"
           "  --lang CODE           play in that language for this run (en, de, ja, zh-Hant, ...; "
           "an unknown code lists them all)\n"
           "  --autoplay            a robot plays through pointer input, as a child would\n"
           "  --fruit F, --blender 1-3, --glass 1-4, --topping T, --straw 1-5\n"
           "                        with --autoplay: what the robot chooses (else it picks)\n"
           "  --rounds N            with --autoplay: how many rounds it plays\n"
           "  --random SEED         the robot's and the grown-ups' questions' seed\n"
           "  --monkey SEED         random presses, drags and holds, for --max-seconds\n"
           "  --content DIR         read scenes and pictures from DIR first\n"
           "  --backend NAME        draw with that backend (an unknown name lists those built)\n"
           "  --stats FILE          write frame timings (first frame, median and 99th percentile "
           "per scene)\n"
           "  --frame-log FILE      write every frame's work: frame, scene, frame in the scene, "
           "milliseconds\n"
           "  --verbose             also print debug lines (handlers ended on a missing object)\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n";
}

// Options may come in any order. Giving one again overwrites its earlier value, so "--online
// --offline" ends offline, whereas each --set adds another pair. --help does not cut the walk
// short: a bad argument after it still makes the result an error.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r, so the caller also gets the options read before the problem; the
    // non-empty error is what marks them as unusable.
    auto fail = [&](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so that the loop does
        // not read it again as an option. Whatever stands there is taken, dashes or not: "--script
        // --mute" names a script "--mute". At the end of the list it returns false and leaves i
        // alone. The reference a was bound before i moved, so messages built afterwards still name
        // the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--mute")
            o.mute = true;
        else if (a == "--no-hand")
            o.hand = false;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--switch")
            o.switches = 1;
        else if (a == "--two-switch")
            o.switches = 2;
        else if (a == "--tap-drink")
            o.tapDrink = true;
        else if (a == "--online")
            o.online = true;
        else if (a == "--offline")
            o.online = false;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--scene") {
            // In Options an empty scene stands for the first one, so an empty name given on
            // purpose is refused rather than quietly starting there.
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a scene name");
        } else if (a == "--set") {
            if (!value(v)) return fail("--set needs FIELD=VALUE");
            // Splits at the first '=', so "name=a=b" sets name to "a=b" and "name=" sets it to an
            // empty value. "=5" is refused, since eq is 0 and no field is named.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return fail("--set needs FIELD=VALUE, got '" + v + "'");
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--prefs") {
            // An empty name would quietly mean the real prefs file, the one thing a run given
            // --prefs must not touch.
            if (!value(o.prefs)) return fail("--prefs needs a file");
            if (o.prefs.empty()) return fail("--prefs needs a file, not an empty name");
        } else if (a == "--trace") {
            if (!value(o.trace)) return fail("--trace needs a file or -");
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return fail("--screenshot-dir needs a folder");
        } else if (a == "--stats") {
            if (!value(o.statsFile)) return fail("--stats needs a file");
        } else if (a == "--frame-log") {
            if (!value(o.frameLog)) return fail("--frame-log needs a file");
        } else if (a == "--screenshot-every") {
            if (!value(v) || !toSeconds(v, o.screenshotEvery))
                return fail("--screenshot-every needs a positive number of seconds");
        } else if (a == "--content") {
            if (!value(o.contentDir)) return fail("--content needs a folder");
        } else if (a == "--backend") {
            if (!value(o.backend)) return fail("--backend needs a name");
        } else if (a == "--max-seconds") {
            // Parsed into a local so that the optional maxSeconds is set only by a good number and
            // otherwise stays empty, meaning that no limit was given.
            double s = 0;
            if (!value(v) || !toSeconds(v, s))
                return fail("--max-seconds needs a positive number of seconds");
            o.maxSeconds = s;
        } else if (a == "--switch-seconds") {
            double s = 0;
            // toSeconds must come before the range tests, because s is still 0 until it has run.
            // Both ends of the range are allowed.
            if (!value(v) || !toSeconds(v, s) || s < 0.5 || s > 10)
                return fail("--switch-seconds needs seconds from 0.5 to 10");
            o.switchSeconds = s;
        } else if (a == "--lang") {
            if (!value(v) || v.empty()) return fail("--lang needs a language code");
            const auto found = engine::languageByCode(v);
            if (!found)
                return fail("--lang " + v + ": not a language of the game; the codes are " +
                            engine::languageCodes());
            o.language = found;
        } else if (a == "--fruit") {
            if (!value(o.fruit)) return fail("--fruit needs a fruit");
        } else if (a == "--topping") {
            if (!value(o.topping)) return fail("--topping needs biscuit1..5 or cream1..5");
        } else if (a == "--blender" || a == "--glass" || a == "--straw" || a == "--rounds") {
            int n = 0;
            if (!value(v) || !toInt(v, n)) return fail(a + " needs a whole number");
            // Any name but the first three falls through to the limit for --rounds, and the
            // assignment below makes the same choice. An option added to this branch needs a case
            // in both places, or it would overwrite the rounds. For example, "--glass 5" converts
            // well but then fails with "must be from 1 to 4".
            const int max = a == "--blender" ? 3 : a == "--glass" ? 4 : a == "--straw" ? 5 : 100000;
            if (n < 1 || n > max) return fail(a + " must be from 1 to " + std::to_string(max));
            (a == "--blender" ? o.blender
             : a == "--glass" ? o.glass
             : a == "--straw" ? o.straw
                              : o.rounds) = n;
        } else if (a == "--random" || a == "--monkey") {
            // Zero is a valid seed: both seed fields are optional, so a given 0 differs from no
            // seed at all.
            unsigned seed = 0;
            if (!value(v) || !toUnsigned(v, seed))
                return fail(a + " needs a seed (a whole number)");
            (a == "--random" ? o.randomSeed : o.monkeySeed) = seed;
        } else {
            return fail("unknown option '" + a + "'");
        }
    }
    // Runs even when neither --fruit nor --autoplay was given, so the default in Options must
    // itself be a name in kFruits.
    if (!game::isFruit(o.fruit)) {
        std::string fruits;
        for (std::string_view f : game::kFruits)
            fruits += (fruits.empty() ? "" : ", ") + std::string(f);
        return fail("--fruit must be one of " + fruits);
    }
    // Compares with the ten full names instead of taking the text apart, so "biscuit0", "cream6"
    // and "cream05" all fail.
    bool toppingKnown = false;
    for (int k = 1; k <= 5; ++k)
        toppingKnown = toppingKnown || o.topping == "biscuit" + std::to_string(k) ||
                       o.topping == "cream" + std::to_string(k);
    if (!toppingKnown) return fail("--topping must be biscuit1..biscuit5 or cream1..cream5");
    return r;
}

// An option that was not given adds no entry, which leaves the stored setting in force. Switch
// play and tap drinking can therefore be turned on for a run here, but not off.
std::vector<std::pair<std::string, int>> runSettings(const Options& o) {
    std::vector<std::pair<std::string, int>> out;
    if (o.switches) out.emplace_back(game::kSwitchKey, o.switches);
    // The speed goes out as whole tenths of a second: 1.5 becomes 15, and the range allowed by the
    // parser gives 5 to 100. Rounding takes the nearest tenth, so 1.26 becomes 13, where a plain
    // cast would give 12.
    if (o.switchSeconds)
        out.emplace_back(game::kSwitchSpeedKey,
                         static_cast<int>(std::lround(*o.switchSeconds * 10)));
    if (o.tapDrink) out.emplace_back(game::kTapDrinkKey, 1);
    return out;
}

}  // namespace app
