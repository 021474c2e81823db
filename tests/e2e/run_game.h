#pragma once
// Running a built executable from outside, as a user or a machine would, and reading back what
// it said: its exit status, its output and its trace.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

struct RunResult {
    int status = -1;
    std::string output;  // standard error and anything printed
    std::vector<json> events;
    double seconds = 0;  // wall-clock time of the whole run

    std::vector<json> of(const std::string& kind) const {
        std::vector<json> out;
        for (const auto& e : events)
            if (e.value("ev", "") == kind) out.push_back(e);
        return out;
    }
    bool logged(const std::string& line) const { return timesLogged(line) > 0; }
    int timesLogged(const std::string& line) const {
        int n = 0;
        for (const auto& e : of("log")) n += e.value("line", "") == line;
        return n;
    }
};

inline fs::path scratch() {
    static int n = 0;
    auto dir = fs::temp_directory_path() /
               ("jm-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    fs::create_directories(dir);
    return dir;
}

inline std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// How the executable is started, beyond its own arguments.
struct Launch {
    std::vector<std::string> before;  // a command it runs under: env, timeout, setpriv...
    bool headless = true;
    bool prefs = true;    // a prefs file of the run's own, so no test touches the real one
    fs::path cwd;         // empty: the test's own
    bool shared = false;  // the run's trace folder open to every user (for a run as another)
};

inline RunResult launch(const std::string& exe, const std::vector<std::string>& args,
                        const std::string& script, const Launch& how) {
    const fs::path dir = scratch();
    if (how.shared) fs::permissions(dir, fs::perms::all);
    std::string cmd;
    if (!how.cwd.empty()) cmd += "cd " + quote(how.cwd.string()) + " && ";
    for (const auto& word : how.before) cmd += quote(word) + " ";
    cmd += quote(exe) + (how.headless ? " --headless" : "") + " --trace " +
           quote((dir / "trace.jsonl").string());
    if (how.prefs) cmd += " --prefs " + quote((dir / "prefs.json").string());
    if (!script.empty()) {
        std::ofstream(dir / "play.script") << script;
        cmd += " --script " + quote((dir / "play.script").string());
    }
    // At -O3 GCC 12 falsely warns of overlapping copies inside "literal" + std::string, a
    // known false report of that compiler; nothing here overlaps.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    for (const auto& a : args) cmd += " " + quote(a);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    cmd += " 2>&1";
    RunResult r;
    const auto started = std::chrono::steady_clock::now();
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) r.output += buf;
        const int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) r.events.push_back(json::parse(line));
    // A run under another user leaves its trace with that user; the scratch folder is ours.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return r;
}

inline RunResult run(const std::string& exe, const std::vector<std::string>& args,
                     const std::string& script = "") {
    return launch(exe, args, script, {});
}

}  // namespace e2e
