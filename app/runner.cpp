/*
 * Runs one game from command line to exit status. The options decide which log, store, browser,
 * reachability check and backend the world is given; then a driver may be chosen and the first
 * scene is loaded. Each turn of the loop gathers the window's and the driver's events, steps the
 * world, draws, measures, takes screenshots and checks the time limit. Trace events travel through
 * the world to the trace writer, so they go nowhere until the world exists. Callbacks hold
 * references to locals of runApp, so from the first scene load on, its returns pass through one
 * closing step that lets go of them.
 */
#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/frame_log.h"
#include "app/frame_stats.h"
#include "app/picture_forecast.h"
#include "app/script_driver.h"
#include "app/trace_writer.h"
#include "game/flow/general_script.h"
#include "platform/backend/headless_backend.h"
#include "platform/content/scene_loader.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/log.h"
#include "platform/device/reachability.h"
#include "platform/scene/world.h"
#ifdef JM_HAVE_SDL
#include "platform/backend/sdl/sdl_offscreen_backend.h"
#include "platform/backend/sdl/sdl_window_backend.h"
#endif

// Where the installed content lies, seen from the executable's folder; the build sets it from
// its install layout.
#ifndef JM_INSTALLED_CONTENT
#define JM_INSTALLED_CONTENT "../share/juicemaker"
#endif

namespace app {

namespace {

// A headless run moves by this step whatever the machine's speed, so ten minutes of game time are
// 36000 frames.
constexpr double kFixedStep = 1.0 / 60.0;

// An installed game keeps its files beside its executable (bin/juicemaker and
// share/juicemaker/...). Only when that folder is missing, as in a build tree, does it read
// the source content and the build's generated sounds, so that an installed copy never depends
// on the folders of the machine that built it, wherever it is moved.
std::optional<std::filesystem::path> installedContent() {
    std::error_code error;
    // Where /proc is missing this read fails, and the source folders are used instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // The build tree's own executable keeps to the source, even beside an installed copy (a
    // build in ~/build with the game installed in ~).
    if (std::filesystem::equivalent(exe.parent_path(),
                                    std::filesystem::path(JM_BUILD_ASSET_DIR).parent_path(), error))
        return std::nullopt;
    // From /opt/game/bin/juicemaker this gives /opt/game/share/juicemaker: the ".." is folded away
    // in the text alone, without looking at the disk.
    const std::filesystem::path dir = (exe.parent_path() / JM_INSTALLED_CONTENT).lexically_normal();
    // With the error argument, a folder that is missing or cannot be examined gives false instead
    // of throwing.
    if (!std::filesystem::is_directory(dir / "scenes", error)) return std::nullopt;
    return dir;
}

// A folder given in the options is added ahead of the usual roots and does not replace them.
engine::AssetPaths assetRoots(const Options& o) {
    engine::AssetPaths paths;
    if (!o.contentDir.empty()) paths.addRoot(o.contentDir);
    if (const auto installed = installedContent()) {
        paths.addRoot(*installed);
    } else {
        paths.addRoot(JM_SOURCE_CONTENT_DIR);
        paths.addRoot(JM_BUILD_ASSET_DIR);
    }
    return paths;
}

// Null, with the reason in `error`, when the file cannot be opened or a line of it does not parse.
std::unique_ptr<Driver> makeScriptDriver(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read the script";
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptLine> lines;
    if (!ScriptDriver::parse(text.str(), file, lines, error)) return nullptr;
    return std::make_unique<ScriptDriver>(std::move(lines), file);
}

// Index 7 and scene Splash give "007-Splash", so names sort in the order taken up to 999. The
// buffer has room for any int with its dash.
std::string screenshotName(int index, const std::string& scene) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d-", index);
    return prefix + scene;
}

}  // namespace

// The order of the locals matters: they are destroyed last to first, so what others point to (the
// trace, the log, the store) must be declared before the world and the backend that use it.
int runApp(const std::vector<std::string>& args, const AppConfig& config) {
    const ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "juicemaker: " << parsed.error << "\n" << usageLine() << "\n";
        return kUsage;
    }
    const Options& opt = parsed.options;
    if (opt.help) {
        std::cout << helpText();
        return kOk;
    }
    if (opt.version) {
        std::cout << "juicemaker " << JM_VERSION << "\n";
        return kOk;
    }

    TraceWriter trace;
    if (!opt.trace.empty() && !trace.open(opt.trace)) {
        std::cerr << "juicemaker: cannot write the trace to " << opt.trace << ": "
                  << std::strerror(errno) << "\n";
        return kUsage;
    }

    FrameLog frameLog;
    if (!opt.frameLog.empty() && !frameLog.open(opt.frameLog)) {
        std::cerr << "juicemaker: cannot write the frame log to " << opt.frameLog << ": "
                  << std::strerror(errno) << "\n";
        return kUsage;
    }

    // --- seams ---
    engine::Log log;
    // Debug lines reach stderr only with verbose on; ordinary lines also do in a window run. A
    // quiet headless run prints neither.
    log.setVerbose(opt.verbose);
    if (opt.verbose)
        log.addDebugSink([](const std::string& line) { std::cerr << "debug: " << line << "\n"; });
    if (!opt.headless || opt.verbose)
        log.addSink([](const std::string& line) { std::cerr << line << "\n"; });
    // Null until the world is built. `emit` captures the variable itself, so setting it later
    // switches tracing on for callbacks made here, and events sent before that are dropped.
    engine::World* worldForTrace = nullptr;
    auto emit = [&](engine::TraceEvent ev) {
        if (worldForTrace) worldForTrace->trace(std::move(ev));
    };
    log.addSink([&](const std::string& line) { emit({{"ev", "log"}, {"line", line}}); });

    // An explicit preferences path keeps a run away from the player's default file.
    engine::IntStore store(
        opt.prefs.empty() ? engine::IntStore::defaultPath() : std::filesystem::path(opt.prefs),
        log);
    store.onSet = [&](const std::string& key, int value) {
        emit({{"ev", "prefs"}, {"key", key}, {"value", value}});
    };
    std::unique_ptr<engine::Browser> browser;
    // The hook is set through the concrete type, before ownership passes to the base pointer.
    if (opt.headless) {
        auto recording = std::make_unique<engine::RecordingBrowser>(log);
        recording->onOpen = [&](const std::string& url) {
            emit({{"ev", "open_url"}, {"url", url}});
        };
        browser = std::move(recording);
    } else {
        browser = std::make_unique<engine::SystemBrowser>(log);
    }
    std::unique_ptr<engine::Reachability> reachability;
    // Asks whether an answer was given, not what it was: a given "offline" also fixes the result,
    // and only without one is the system asked.
    if (opt.online)
        reachability = std::make_unique<engine::FixedReachability>(*opt.online);
    else
        reachability = std::make_unique<engine::SystemReachability>();

    const engine::AssetPaths assets = assetRoots(opt);
    {
        std::string roots;
        for (const auto& root : assets.roots()) {
            if (!roots.empty()) roots += ", ";
            roots += root.string();
        }
        log.debug("content from " + roots);
    }
    std::unique_ptr<engine::Backend> backend;
#ifdef JM_HAVE_SDL
    // The backend keeps a way to this log, which is declared earlier and so outlives it.
    auto logLine = [&log](const std::string& line) { log.write(line); };
    if (!opt.headless) {
        // Opening a window can fail, as when there is no display. No global observer is installed
        // yet, so a plain return is enough.
        try {
            backend = std::make_unique<engine::SdlWindowBackend>(assets, logLine, opt.mute);
        } catch (const std::exception& e) {
            std::cerr << "juicemaker: " << e.what()
                      << " (run with --headless to play without a window)\n";
            return kFailed;
        }
    } else if (!opt.screenshotDir.empty()) {
        // Same silent clock as plain headless runs, so screenshots never change a trace.
        engine::SdlOffscreenBackend::Options offscreen;
        offscreen.audio = std::make_unique<engine::SilentAudio>(assets);
        backend =
            std::make_unique<engine::SdlOffscreenBackend>(assets, logLine, std::move(offscreen));
    }
#else
    if (!opt.headless) {
        std::cerr << "juicemaker: this build has no window backend; run with --headless\n";
        return kUsage;
    }
    if (!opt.screenshotDir.empty()) {
        std::cerr << "juicemaker: this build cannot draw screenshots (no SDL)\n";
        return kUsage;
    }
#endif
    // Still null only for a headless run without screenshots; the other cases were served or
    // turned away above.
    if (!backend) backend = std::make_unique<engine::HeadlessBackend>(assets);

    // --- the world ---
    engine::ComponentRegistry registry = engine::ComponentRegistry::withEngineComponents();
    if (config.registerComponents) config.registerComponents(registry);
    engine::SceneLoader loader(registry, assets);
    // The world gets bare pointers and owns none of these; they must stay alive as long as it
    // does.
    engine::World world({&log, &store, browser.get(), reachability.get(), &backend->audio()});
    world.setSceneSource(loader.source());
    if (trace.active())
        world.setTraceSink([&trace](const engine::TraceEvent& ev) { trace.write(ev); });
    // From here on log lines, preference changes and opened addresses reach the trace.
    worldForTrace = &world;

    // The reset must come before the values from the options are applied, or it could wipe them
    // out again.
    game::GeneralScript::resetForTests();
    // This observer is global but refers to locals of this function, so each return below has to
    // clear it first.
    game::fieldObserver() = [&](const char* field, const nlohmann::json& value) {
        emit({{"ev", "state"}, {"field", field}, {"value", value}});
    };
    // The first value refused ends the run, before any scene is loaded.
    for (const auto& [field, value] : opt.sets) {
        if (!game::GeneralScript::setFromText(field, value)) {
            std::cerr << "juicemaker: --set " << field << "=" << value
                      << ": no such game-state field, or not a value it can hold\n"
                      << usageLine() << "\n";
            game::fieldObserver() = nullptr;
            return kUsage;
        }
    }

    // When several are asked for, a script wins over autoplay, and autoplay over the monkey.
    std::unique_ptr<Driver> driver;
    std::string driverError;
    if (!opt.script.empty())
        driver = makeScriptDriver(opt.script, driverError);
    else if (opt.autoplay)
        driver = config.makeAutoplay ? config.makeAutoplay(opt, driverError) : nullptr;
    else if (opt.monkeySeed)
        driver = config.makeMonkey ? config.makeMonkey(opt, driverError) : nullptr;
    // Repeats that precedence, since a monkey seed may be given along with a script that is really
    // driving.
    const bool monkeyDrives = driver && opt.script.empty() && !opt.autoplay && opt.monkeySeed;
    // A player was asked for but could not be made. Going on without it would leave a headless run
    // idling until its time limit.
    if ((!opt.script.empty() || opt.autoplay || opt.monkeySeed) && !driver) {
        std::cerr << "juicemaker: "
                  << (driverError.empty() ? "no robot player in this build" : driverError) << "\n";
        game::fieldObserver() = nullptr;
        return opt.script.empty() ? kUsage : kFailed;
    }

    if (config.onWorldReady) config.onWorldReady(world, opt);

    // Screenshots at every scene start (after its first frame) and on request.
    int shotIndex = 0;
    // Set in the frame that loads a scene and used up by the next one, which is the scene's first.
    bool sceneStarted = false;
    const bool screenshots = !opt.screenshotDir.empty();
    if (screenshots) std::filesystem::create_directories(opt.screenshotDir);
    engine::DrawList frame;
    auto draw = [&] {
        engine::buildDrawList(world, frame, config.overlay);
        backend->present(frame);
    };
    auto shoot = [&](const std::string& name) {
        const auto path = std::filesystem::path(opt.screenshotDir) / (name + ".png");
        if (!backend->screenshot(path.string()))
            log.write("screenshot " + path.string() + " failed");
        emit({{"ev", "screenshot"}, {"file", path.string()}});
    };

    FrameStats stats;
    // The last event goes first, while `emit` still has a world to pass it to. The pointer and the
    // observer are cleared before returning because both lead to locals about to be destroyed. An
    // empty event adds nothing to the trace.
    auto finish = [&](int status, engine::TraceEvent last) {
        if (!last.empty()) emit(std::move(last));
        if (!opt.statsFile.empty() && !stats.write(opt.statsFile))
            std::cerr << "juicemaker: cannot write " << opt.statsFile << "\n";
        if (config.onShutdown) config.onShutdown();
        worldForTrace = nullptr;
        game::fieldObserver() = nullptr;
        log.drain();
        return status;
    };

    // A headless run that nothing drives would run for ever; it stops after ten minutes.
    // 0: no limit.
    const double timeLimit =
        opt.maxSeconds ? *opt.maxSeconds : (opt.headless && !driver ? 600.0 : 0.0);

    const std::string first = opt.scene.empty() ? config.firstScene : opt.scene;
    if (auto error = world.loadSceneNow(first); !error.empty()) {
        std::cerr << "juicemaker: " << error << "\n";
        return finish(kSceneError, {{"ev", "scene_error"}, {"name", first}, {"error", error}});
    }
    sceneStarted = true;

    std::string lastScene = world.sceneName();
    // Taken after the first scene has loaded, so that loading does not count towards the first
    // step.
    auto previous = std::chrono::steady_clock::now();
    std::vector<engine::PointerEvent> events;
    while (true) {
        events.clear();
        if (!backend->pollEvents(events))
            return finish(kOk, {{"ev", "done"}, {"reason", "window closed"}});
        // The driver's events follow the real ones. Its state is checked before the world steps,
        // so events it returns along with an end state are never played.
        if (driver) {
            auto driven = driver->nextFrame(world);
            events.insert(events.end(), driven.begin(), driven.end());
            switch (driver->state()) {
                case Driver::State::Running:
                    break;
                case Driver::State::Done:
                    if (screenshots) {  // the script's last screenshot is of the frame before this
                                        // one
                        draw();
                        // Requests are otherwise collected after a step, and there will be no
                        // further one.
                        for (const auto& name : driver->takeScreenshotRequests()) shoot(name);
                    }
                    return finish(kOk, {{"ev", "done"},
                                        {"reason", driver->summary()},
                                        {"scene", world.sceneName()}});
                case Driver::State::Failed:
                    std::cerr << "juicemaker: " << driver->summary() << "\n";
                    return finish(
                        kFailed,
                        {{"ev", "done"}, {"reason", "failed"}, {"error", driver->summary()}});
                // Same exit status as a failure, but the trace tells them apart and names the
                // scene and what was awaited.
                case Driver::State::Stuck:
                    std::cerr << "juicemaker: stuck: " << driver->summary() << "\n";
                    return finish(kFailed, {{"ev", "stuck"},
                                            {"scene", world.sceneName()},
                                            {"waiting_for", driver->summary()}});
            }
        }
        double dt = kFixedStep;
        if (!opt.headless) {
            const auto now = std::chrono::steady_clock::now();
            // A window run follows the clock, within limits: after a two-second stall the world
            // moves by only 0.05 s, so below 20 frames a second the game slows down rather than
            // jumps.
            dt = std::clamp(std::chrono::duration<double>(now - previous).count(), 0.0, 0.05);
            previous = now;
        }
        // Comes after the driver's events are merged in, so an overlay can take a robot's tap just
        // as it takes a real one.
        if (config.beforeFrame) config.beforeFrame(world, events);
        // Polling, the driver and the overlay hook lie before this point and are not counted as
        // the frame's work.
        const auto workStart = FrameStats::Clock::now();
        world.step(dt, events);
        if (!world.lastLoadError().empty()) {
            std::cerr << "juicemaker: " << world.lastLoadError() << "\n";
            // A headless run ends here; a window stays open after the message.
            if (opt.headless) return finish(kSceneError, {});
        }
        // A scene loads at the end of a frame; it has started once its first frame (its start
        // steps) has run, and that is the moment its screenshot shows.
        bool firstFrameOfScene = sceneStarted;
        // If frame 10 ends by loading Menu, the name changes in frame 10 and the flag is set;
        // frame 11 then counts as Menu's first and gives its screenshot.
        sceneStarted = false;
        if (world.sceneName() != lastScene) {
            lastScene = world.sceneName();
            sceneStarted = true;
        }
        // Plain headless runs skip drawing altogether.
        if (!opt.headless || screenshots) {
            draw();
            stats.firstFramePresented();
            if (firstFrameOfScene) backend->sceneChanged();
            if (firstFrameOfScene && !opt.headless)
                backend->expectPictures(picturesToExpect(loader, config, world.sceneName()));
        }
        // Time the window spent waiting in present is taken off: 16.6 ms with 12.0 ms of waiting
        // is 4.6 ms of work.
        const double workMs =
            std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - workStart)
                .count() -
            (opt.headless ? 0.0 : backend->lastPresentWaitMs());
        // The name is read after the step, so a frame that ends by loading a scene is booked under
        // the new one. Screenshots come later, so that saving them does not swell the figures.
        stats.frame(world.sceneName(), workMs);
        frameLog.frame(world.frame(), world.sceneName(), workMs);
        if (screenshots) {
            if (firstFrameOfScene) shoot(screenshotName(++shotIndex, world.sceneName()));
            // Fires when the step crosses a multiple of the interval: at every 5 s, going from
            // 4.99 to 5.01 takes the whole part from 0 to 1. Steps need not land on the multiple.
            if (opt.screenshotEvery > 0 &&
                std::floor(world.time() / opt.screenshotEvery) >
                    std::floor((world.time() - dt) / opt.screenshotEvery))
                shoot(screenshotName(++shotIndex, world.sceneName()));
            if (driver)
                for (const auto& name : driver->takeScreenshotRequests()) shoot(name);
        }
        // The small tolerance keeps rounding in a sum of 1/60 steps from costing one frame more.
        // This is game time, not time on the wall, and the frame that reaches the limit has
        // already been drawn.
        if (timeLimit > 0 && world.time() >= timeLimit - 1e-9) {
            // The monkey plays until the time is up: for it, the limit is the finish line.
            if (monkeyDrives)
                return finish(kOk, {{"ev", "done"},
                                    {"reason", "max-seconds"},
                                    {"scene", world.sceneName()},
                                    {"monkey", driver->summary()}});
            return finish(
                kTimeLimit,
                {{"ev", "done"}, {"reason", "max-seconds"}, {"scene", world.sceneName()}});
        }
    }
}

}  // namespace app
