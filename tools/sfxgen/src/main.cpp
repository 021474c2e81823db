// sfxgen: synthesises the game's sound effects and music into WAV files, and checks them.
//
//   sfxgen --out DIR [NAME...]   write every sound (or the named ones) into DIR
//   sfxgen --check DIR           verify the files in DIR against the recipes
//   sfxgen --selftest DIR        confirm that the check catches broken files (DIR: scratch)
//   sfxgen --list                list the recipes
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "check.h"
#include "master.h"
#include "registry.h"
#include "wav.h"

namespace {

// Returns 2 for a wrong command line, which sets it apart from the 1 of a run that failed.
int usage() {
    std::fprintf(stderr,
                 "usage: sfxgen --out DIR [NAME...] | --check DIR | --selftest DIR | --list\n");
    return 2;
}

// Names are resolved before anything is written, so an unknown one returns 2 with no directory
// made. After that a failing recipe does not stop the others; it only turns the result into 1.
int generate(const std::filesystem::path& dir, const std::vector<std::string>& only) {
    using sfx::Recipe;
    std::vector<const Recipe*> todo;
    for (const auto& name : only) {
        const Recipe* found = nullptr;
        for (const auto& r : sfx::recipes())
            if (r.name == name) found = &r;
        if (!found) {
            std::fprintf(stderr, "sfxgen: no recipe named \"%s\"\n", name.c_str());
            return 2;
        }
        todo.push_back(found);
    }
    if (only.empty())
        for (const auto& r : sfx::recipes()) todo.push_back(&r);
    std::filesystem::create_directories(dir);

    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printing;
    auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            const Recipe& r = *todo[i];
            // An exception that left a thread's function would end the whole program, so it is
            // caught here and counted.
            try {
                // A loop is rendered longer than it will be: with 8 seconds and a tail of 2, the
                // buffer holds 10 seconds until finish folds it back to 8. A one-shot's tail is
                // ignored.
                const double extra = r.target.loop ? r.target.tail : 0.0;
                sfx::Buffer buffer(r.target.channels, sfx::frameAt(r.target.seconds + extra));
                r.generate(buffer);
                sfx::finish(buffer, r.target);
                sfx::writeWav(dir / (r.name + ".wav"), buffer);
                const auto levels = sfx::measure(buffer);
                // Locked only after rendering and writing, so the slow work runs in parallel and
                // just the printing takes turns.
                std::lock_guard lock(printing);
                std::printf("%-10s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS\n", r.name.c_str(),
                            r.target.seconds, sfx::gainToDb(levels.peak),
                            sfx::gainToDb(levels.rms));
            } catch (const std::exception& e) {
                std::lock_guard lock(printing);
                std::fprintf(stderr, "sfxgen: %s: %s\n", r.name.c_str(), e.what());
                ++failures;
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 thread here; 32
    // becomes 16.
    const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    // The workers use this function's locals by reference, so they must all end before it returns.
    for (auto& t : pool) t.join();
    return failures > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode == "--list") {
        for (const auto& r : sfx::recipes())
            std::printf("%-10s %6.2f s %s%s  %s\n", r.name.c_str(), r.target.seconds,
                        r.target.channels == 2 ? "stereo" : "mono  ",
                        r.target.loop ? " loop" : "     ", r.target.about);
        return 0;
    }
    if (argc < 3) return usage();
    const std::filesystem::path dir = argv[2];
    try {
        // With no names, argv + 3 equals argv + argc and the list is empty, which generate takes
        // as every recipe.
        if (mode == "--out") return generate(dir, std::vector<std::string>(argv + 3, argv + argc));
        if (mode == "--check") return sfx::checkAll(dir) == 0 ? 0 : 1;
        if (mode == "--selftest") return sfx::selfTest(dir) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    return usage();
}
