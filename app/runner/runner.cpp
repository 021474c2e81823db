#include "app/runner/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/options/option_paths.h"
#include "app/runner/backends.h"
#include "app/runner/frame_log.h"
#include "app/runner/frame_stats.h"
#include "app/runner/picture_forecast.h"
#include "app/runner/site_pictures.h"
#include "app/runner/trace_writer.h"
#include "app/script/script_driver.h"
#include "game/game_run.h"
#include "platform/content/scene_loader.h"
#include "platform/device/browser.h"
#include "platform/device/int_store.h"
#include "platform/device/log.h"
#include "platform/device/reachability.h"
#include "platform/device/run_values_store.h"
#include "platform/i18n/languages.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/world.h"

// Where the installed content lies, seen from the executable's folder; the build sets it from
// its install layout.
#ifndef JM_INSTALLED_CONTENT
#define JM_INSTALLED_CONTENT "../share/juicemaker"
#endif

namespace app {

namespace {

constexpr double kFixedStep = 1.0 / 60.0;

// An installed game keeps its files beside its executable (bin/juicemaker and
// share/juicemaker/...). Only when that folder is missing, as in a build tree, does it read
// the source content and the build's generated sounds, so that an installed copy never depends
// on the folders of the machine that built it, wherever it is moved.
std::optional<std::filesystem::path> installedContent() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // The build tree's own executable keeps to the source, even beside an installed copy (a
    // build in ~/build with the game installed in ~).
    if (std::filesystem::equivalent(exe.parent_path(),
                                    std::filesystem::path(JM_BUILD_ASSET_DIR).parent_path(), error))
        return std::nullopt;
    const std::filesystem::path dir = (exe.parent_path() / JM_INSTALLED_CONTENT).lexically_normal();
    if (!std::filesystem::is_directory(dir / "scenes", error)) return std::nullopt;
    return dir;
}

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

// A script that cannot be read is a bad command line; one that reads wrong is a failed run.
std::unique_ptr<Driver> makeScriptDriver(const std::string& file, std::string& error, int& status) {
    std::string text;
    std::vector<ScriptLine> lines;
    status = kUsage;
    if (!ScriptDriver::readFile(file, text, error)) return nullptr;
    status = kFailed;
    if (!ScriptDriver::parse(text, file, lines, error)) return nullptr;
    return std::make_unique<ScriptDriver>(std::move(lines), file);
}

std::string screenshotName(int index, const std::string& scene) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d-", index);
    return prefix + scene;
}

}  // namespace

namespace {
constexpr double kLongestStep = 0.05;
}

double clampFrameSeconds(double seconds) {
    return std::clamp(seconds, 0.0, kLongestStep);
}

FrameSteps frameSteps(double seconds) {
    const double time = std::clamp(seconds, 0.0, FrameSteps::kCatchUpSeconds);
    FrameSteps steps;
    steps.count = std::max(1, static_cast<int>(std::ceil(time / kLongestStep - 1e-9)));
    steps.seconds = time / steps.count;
    return steps;
}

struct AppRun::State {
    std::vector<std::string> args;
    AppConfig config;
    PlatformSeams seams;
    Options opt;

    TraceWriter trace;
    engine::Log log;
    engine::World* worldForTrace = nullptr;
    std::unique_ptr<engine::IntStore> store;
    std::unique_ptr<engine::RunValuesStore> runStore;  // what the game reads: store + run's own
    std::unique_ptr<engine::Browser> browser;
    std::unique_ptr<engine::Reachability> reachability;
    engine::AssetPaths assets;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<game::GameRun> run;
    engine::World* world = nullptr;
    std::unique_ptr<PictureForecast> forecast;
    std::unique_ptr<Driver> driver;
    std::unique_ptr<RunLanguage> language;
    engine::LanguageChoice startLanguage;
    bool monkeyDrives = false;
    bool screenshots = false;
    int shotIndex = 0;
    bool sceneStarted = false;
    // A scene whose first frame was stepped but not drawn (a caught-up frame) still owes the
    // backend its scene change, told with the first frame of it that is drawn.
    bool sceneChangeOwed = false;
    bool forecastOwed = false;
    std::string firstScene;  // the run's first (the splash, in the game): it can afford the work
    bool roundForeseen = false;  // every forecast is known and what they show was read ahead
    bool restNamed = false;      // the pictures no forecast names were given to read in pauses
    double timeLimit = 0;
    std::string lastScene;
    engine::DrawList drawn;
    std::vector<engine::PointerEvent> events;
    std::vector<engine::KeyEvent> keys;
    FrameStats stats;
    FrameLog frameLog;
    bool finished = false;
    const engine::DrawOverlay drawLayers = [this](engine::DrawList& list) {
        config.layers.draw(list);
    };

    void emit(engine::TraceEvent ev) {
        if (worldForTrace) worldForTrace->trace(std::move(ev));
    }
    void draw() {
        drawn.bars = backend->bars();
        engine::buildDrawList(*world, drawn, drawLayers);
        backend->present(drawn);
    }
    void shoot(const std::string& name) {
        const auto path = std::filesystem::path(opt.screenshotDir) / (name + ".png");
        if (!backend->screenshot(path.string()))
            log.write("screenshot " + path.string() + " failed");
        emit({{"ev", "screenshot"}, {"file", path.string()}});
    }
    int finish(int status, engine::TraceEvent last) {
        if (finished) return status;
        finished = true;
        if (!last.empty()) emit(std::move(last));
        if (!opt.statsFile.empty() && !stats.write(opt.statsFile))
            std::cerr << "juicemaker: cannot write " << opt.statsFile << "\n";
        config.layers.shutdown();
        worldForTrace = nullptr;
        log.drain();
        return status;
    }
    std::optional<int> start();
    std::optional<int> readOptions();
    void openSeams();
    void findContent();
    std::optional<int> makeBackend();
    std::optional<int> assembleWorld();
    std::optional<int> makeDriver();
    void chooseLanguage();
    void traceLanguage(const engine::LanguageChoice& c) {
        emit({{"ev", "language"}, {"chosen", engine::languages()[c.index].code}, {"from", c.from}});
    }
    std::optional<int> loadFirstScene();
    std::optional<int> frame(double measured, bool show);
    std::optional<int> takeInput();
    std::optional<int> driverVerdict();
    std::optional<int> step(double dt);
    bool noteSceneStart();
    void present();
    void record(FrameStats::Clock::time_point workStart);
    void takeScreenshots(bool sceneJustStarted, double dt);
    std::optional<int> timeVerdict();
};

// Everything before the first frame, in the order it must happen: the world needs the seams and
// the backend's sound device, the driver and the first scene need the world.
std::optional<int> AppRun::State::start() {
    if (auto done = readOptions()) return done;
    openSeams();
    findContent();
    if (auto failed = makeBackend()) return failed;
    if (auto failed = assembleWorld()) return failed;
    if (auto failed = makeDriver()) return failed;
    chooseLanguage();
    return loadFirstScene();
}

// The command line, and the files it names for writing; a status for help, version or a fault.
std::optional<int> AppRun::State::readOptions() {
    const ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "juicemaker: " << parsed.error << "\n" << usageLine() << "\n";
        return kUsage;
    }
    opt = parsed.options;
    if (opt.help) {
        std::cout << helpText();
        return kOk;
    }
    if (opt.version) {
        std::cout << "juicemaker " << JM_VERSION << "\n";
        return kOk;
    }

    if (auto problem = preparePaths(opt); !problem.empty()) {
        std::cerr << "juicemaker: " << problem << "\n" << usageLine() << "\n";
        return kUsage;
    }

    if (!seams.traceSink && !opt.trace.empty() && !trace.open(opt.trace)) {
        std::cerr << "juicemaker: cannot write the trace to " << opt.trace << ": "
                  << std::strerror(errno) << "\n";
        return kUsage;
    }

    if (!opt.frameLog.empty() && !frameLog.open(opt.frameLog)) {
        std::cerr << "juicemaker: cannot write the frame log to " << opt.frameLog << ": "
                  << std::strerror(errno) << "\n";
        return kUsage;
    }
    return std::nullopt;
}

// The log's listeners, the stored values, the browser and what the device says of the network.
void AppRun::State::openSeams() {
    log.setVerbose(opt.verbose);
    if (opt.verbose)
        log.addDebugSink([](const std::string& line) { std::cerr << "debug: " << line << "\n"; });
    if (seams.logSink)
        log.addSink(seams.logSink);
    else if (!opt.headless || opt.verbose)
        log.addSink([](const std::string& line) { std::cerr << line << "\n"; });
    log.addSink([this](const std::string& line) { emit({{"ev", "log"}, {"line", line}}); });

    if (seams.makeStore)
        store = seams.makeStore(log);
    else if (opt.prefs.empty())
        store = engine::IntStore::atDefaultPath(log);
    else
        store = std::make_unique<engine::IntStore>(std::filesystem::path(opt.prefs), log);
    store->onSet = [this](const std::string& key, int value) {
        emit({{"ev", "prefs"}, {"key", key}, {"value", value}});
        // The corner's language row: the texts change at once.
        if (key == engine::kLanguageKey && language && value >= 0 &&
            static_cast<std::size_t>(value) < engine::languages().size()) {
            const engine::LanguageChoice choice{static_cast<std::size_t>(value), "corner"};
            language->choose(choice);
            traceLanguage(choice);
        }
    };
    runStore = std::make_unique<engine::RunValuesStore>(*store, log);
    for (const auto& [key, value] : runSettings(opt)) runStore->holdForRun(key, value);
    if (opt.headless) {
        auto recording = std::make_unique<engine::RecordingBrowser>(log);
        recording->onOpen = [this](const std::string& url) {
            emit({{"ev", "open_url"}, {"url", url}});
        };
        browser = std::move(recording);
    } else if (seams.makeBrowser) {
        browser = seams.makeBrowser(log);
    } else {
#ifdef JM_DESKTOP_DEVICES
        browser = std::make_unique<engine::SystemBrowser>(log);
#else
        browser = std::make_unique<engine::RecordingBrowser>(log);
#endif
    }
    if (opt.online)
        reachability = std::make_unique<engine::FixedReachability>(*opt.online);
    else if (seams.makeReachability)
        reachability = seams.makeReachability();
#ifdef JM_DESKTOP_DEVICES
    else
        reachability = std::make_unique<engine::SystemReachability>();
#else
    else
        reachability = std::make_unique<engine::FixedReachability>(false);
#endif
}

void AppRun::State::findContent() {
    if (seams.assetRoots.empty()) {
        assets = assetRoots(opt);
    } else {
        for (const auto& root : seams.assetRoots) assets.addRoot(root);
    }
    // The game's own pages (its privacy policy) lie with its other files.
    browser->findShippedPage = [this](const std::string& name) { return assets.resolve(name); };
    {
        std::string roots;
        for (const auto& root : assets.roots()) {
            if (!roots.empty()) roots += ", ";
            roots += root.string();
        }
        log.debug("content from " + roots);
    }
}

std::optional<int> AppRun::State::makeBackend() {
    if (seams.makeBackend) {
        backend = seams.makeBackend(opt, assets, log);
        if (!backend) return kFailed;
    } else {
        std::string error;
        const BackendEntry* chosen = chooseBackend(opt, error);
        if (!chosen) {
            std::cerr << "juicemaker: " << error << "\n";
            return kUsage;
        }
        try {
            backend =
                chosen->create({opt, assets, [this](const std::string& line) { log.write(line); }});
        } catch (const std::exception& e) {
            std::cerr << "juicemaker: " << e.what()
                      << " (run with --headless to play without a window)\n";
            return kFailed;
        }
    }
    return std::nullopt;
}

// The run of the game on its seams, traced, with the game-state fields the command line sets.
std::optional<int> AppRun::State::assembleWorld() {
    run = std::make_unique<game::GameRun>(engine::Services{&log, runStore.get(), browser.get(),
                                                           reachability.get(), &backend->audio()},
                                          assets, config.registerComponents);
    world = &run->world();
    forecast = std::make_unique<PictureForecast>(run->loader(), config);
    if (seams.traceSink)
        world->setTraceSink(seams.traceSink);
    else if (trace.active())
        world->setTraceSink([this](const engine::TraceEvent& ev) { trace.write(ev); });
    worldForTrace = world;

    for (const auto& [field, value] : opt.sets) {
        if (!run->state().setFromText(field, value)) {
            std::cerr << "juicemaker: --set " << field << "=" << value
                      << ": no such game-state field, or not a value it can hold\n"
                      << usageLine() << "\n";
            return kUsage;
        }
    }
    return std::nullopt;
}

// The script, robot player or monkey that drives the pointer, if any.
std::optional<int> AppRun::State::makeDriver() {
    std::string driverError;
    int driverStatus = kUsage;
    if (!opt.script.empty())
        driver = makeScriptDriver(opt.script, driverError, driverStatus);
    else if (opt.autoplay)
        driver = config.makeAutoplay ? config.makeAutoplay(opt, driverError) : nullptr;
    else if (opt.monkeySeed)
        driver = config.makeMonkey ? config.makeMonkey(opt, driverError) : nullptr;
    monkeyDrives = driver && opt.script.empty() && !opt.autoplay && opt.monkeySeed;
    if ((!opt.script.empty() || opt.autoplay || opt.monkeySeed) && !driver) {
        std::cerr << "juicemaker: "
                  << (driverError.empty() ? "no robot player in this build" : driverError) << "\n";
        return driverStatus;
    }
    return std::nullopt;
}

// The language the home chose already (the page), else the run's option, the stored setting,
// then what the device says; traced, and its words read before the first scene is drawn.
void AppRun::State::chooseLanguage() {
    CatalogueLoader loader = seams.loadCatalogue;
    if (!loader)
        loader = fileCatalogueLoader([this](const std::string& name) {
            const auto found = assets.resolve(name);
            return found ? found->string() : std::string();
        });
    // The window's title follows the words, before the first frame and at every change.
    auto shown = [this](const engine::Language& l) {
        backend->setTitle(windowTitle());
        if (seams.onLanguageShown) seams.onLanguageShown(l);
    };
    language = std::make_unique<RunLanguage>(std::move(loader), shown,
                                             [this](const std::string& line) { log.write(line); });
    // Read whoever chooses, so that a damaged stored value is reported alike in every home.
    const std::optional<int> stored = store->get(engine::kLanguageKey);
    const std::optional<engine::LanguageChoice> chosen =
        seams.startLanguage ? seams.startLanguage() : std::nullopt;
    startLanguage =
        chosen ? *chosen
               : engine::chooseLanguage(
                     opt.language, stored,
                     engine::environmentWishes([](const char* name) { return std::getenv(name); }));
    language->choose(startLanguage);
}

std::optional<int> AppRun::State::loadFirstScene() {
    config.layers.worldReady(*world, opt);

    // Screenshots at every scene start (after its first frame) and on request.
    screenshots = !opt.screenshotDir.empty();

    // A headless run that nothing drives would run for ever; it stops after ten minutes.
    // 0: no limit.
    timeLimit = opt.maxSeconds ? *opt.maxSeconds : (opt.headless && !driver ? 600.0 : 0.0);

    const std::string first = opt.scene.empty() ? config.firstScene : opt.scene;
    if (auto error = world->loadSceneNow(first); !error.empty()) {
        std::cerr << "juicemaker: " << error << "\n";
        return finish(kSceneError, {{"ev", "scene_error"}, {"name", first}, {"error", error}});
    }
    sceneStarted = true;
    firstScene = lastScene = world->sceneName();
    // After the first scene's own event, so that a trace still begins with the scene.
    traceLanguage(startLanguage);
    return std::nullopt;
}

// One frame, step by step: what the child, the window and the driver did; whether the driver
// is done; the layers over the game, then the game itself; the picture; the records of it.
std::optional<int> AppRun::State::frame(double measured, bool show) {
    if (auto over = takeInput()) return over;
    if (driver)
        if (auto over = driverVerdict()) return over;
    const double dt = opt.headless ? kFixedStep : clampFrameSeconds(measured);
    config.layers.input(*world, backend->showsLastFrame(), keys, events);
    const auto workStart = FrameStats::Clock::now();
    if (auto over = step(dt)) return over;
    const bool sceneJustStarted = noteSceneStart();
    if ((!opt.headless && show) || screenshots) present();
    record(workStart);
    if (screenshots) takeScreenshots(sceneJustStarted, dt);
    return timeVerdict();
}

// The window's pointer events and keys, then the driver's; nothing once the window is closed.
std::optional<int> AppRun::State::takeInput() {
    events.clear();
    keys.clear();
    if (!backend->pollEvents(events))
        return finish(kOk, {{"ev", "done"}, {"reason", "window closed"}});
    backend->takeKeys(keys);
    if (driver) {
        auto driven = driver->nextFrame(*world);
        events.insert(events.end(), driven.begin(), driven.end());
        const auto drivenKeys = driver->takeKeys();
        keys.insert(keys.end(), drivenKeys.begin(), drivenKeys.end());
    }
    return std::nullopt;
}

std::optional<int> AppRun::State::driverVerdict() {
    switch (driver->state()) {
        case Driver::State::Running:
            break;
        case Driver::State::Done:
            if (screenshots) {  // the script's last screenshot is of the frame before this one
                draw();
                for (const auto& name : driver->takeScreenshotRequests()) shoot(name);
            }
            return finish(
                kOk,
                {{"ev", "done"}, {"reason", driver->summary()}, {"scene", world->sceneName()}});
        case Driver::State::Failed:
            std::cerr << "juicemaker: " << driver->summary() << "\n";
            return finish(kFailed,
                          {{"ev", "done"}, {"reason", "failed"}, {"error", driver->summary()}});
        case Driver::State::Stuck:
            std::cerr << "juicemaker: stuck: " << driver->summary() << "\n";
            return finish(kFailed, {{"ev", "stuck"},
                                    {"scene", world->sceneName()},
                                    {"waiting_for", driver->summary()}});
    }
    return std::nullopt;
}

// The game's step; a scene that fails to load ends a headless run.
std::optional<int> AppRun::State::step(double dt) {
    engine::stepWithPointer(*world, dt, events);
    if (!world->lastLoadError().empty()) {
        std::cerr << "juicemaker: " << world->lastLoadError() << "\n";
        if (opt.headless) return finish(kSceneError, {});
    }
    return std::nullopt;
}

// A scene loads at the end of a frame; it has started once its first frame (its start steps)
// has run, and that is the moment its screenshot shows. True in that frame.
bool AppRun::State::noteSceneStart() {
    const bool firstFrameOfScene = sceneStarted;
    sceneStarted = false;
    if (world->sceneName() != lastScene) {
        lastScene = world->sceneName();
        sceneStarted = true;
    }
    if (firstFrameOfScene) sceneChangeOwed = true;
    return firstFrameOfScene;
}

// The frame drawn, and the one piece of work ahead of time the backend is told of in it.
void AppRun::State::present() {
    draw();
    stats.firstFramePresented();
    if (!restNamed && !opt.headless) {
        // After the first frame: every picture of the site, so that a scene or a component no
        // forecast foresaw still finds its pictures read instead of holding its first frame.
        std::vector<std::string> warnings;
        backend->readInPauses(sitePictures(assets, warnings));
        for (const std::string& w : warnings) log.write(w);
        restNamed = true;
    }
    if (sceneChangeOwed) {
        backend->sceneChanged();
        forecastOwed = !opt.headless;
        sceneChangeOwed = false;
    } else if (forecastOwed) {
        // A frame after the scene's first: the forecast builds the next scene in a world of
        // its own, which costs about as much as the start itself, and both in one frame
        // would show as a stall on a slow phone.
        backend->expectPictures(forecast->picturesToExpect(world->sceneName()));
        backend->expectTexts(forecast->textsToExpect(world->sceneName()));
        forecastOwed = false;
    } else if (!opt.headless && world->sceneName() == firstScene && !roundForeseen) {
        // While the splash plays, the scenes after the next one, one a frame: their
        // forecasts are then ready when they are owed, in scenes where a child plays.
        // Then their pictures are read, which a browser does slowly, one document each:
        // the splash has time for it, a menu a child leaves after a second does not.
        if (!forecast->workOutOneAhead(world->sceneName())) {
            backend->readAhead(forecast->picturesFurtherOn(world->sceneName()));
            roundForeseen = true;
        }
    }
}

// The frame's work, without the wait for the display, in the statistics and the frame log.
void AppRun::State::record(FrameStats::Clock::time_point workStart) {
    const double workMs =
        std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - workStart).count() -
        (opt.headless ? 0.0 : backend->lastPresentWaitMs());
    if (!opt.statsFile.empty()) stats.frame(world->sceneName(), workMs);
    frameLog.frame(world->frame(), world->sceneName(), workMs);
}

void AppRun::State::takeScreenshots(bool sceneJustStarted, double dt) {
    if (sceneJustStarted) shoot(screenshotName(++shotIndex, world->sceneName()));
    if (opt.screenshotEvery > 0 && std::floor(world->time() / opt.screenshotEvery) >
                                       std::floor((world->time() - dt) / opt.screenshotEvery))
        shoot(screenshotName(++shotIndex, world->sceneName()));
    if (driver)
        for (const auto& name : driver->takeScreenshotRequests()) shoot(name);
}

std::optional<int> AppRun::State::timeVerdict() {
    if (timeLimit <= 0 || world->time() < timeLimit - 1e-9) return std::nullopt;
    // The monkey plays until the time is up: for it, the limit is the finish line.
    if (monkeyDrives)
        return finish(kOk, {{"ev", "done"},
                            {"reason", "max-seconds"},
                            {"scene", world->sceneName()},
                            {"monkey", driver->summary()}});
    return finish(kTimeLimit,
                  {{"ev", "done"}, {"reason", "max-seconds"}, {"scene", world->sceneName()}});
}

AppRun::AppRun(std::vector<std::string> args, AppConfig config, PlatformSeams seams)
    : s_(std::make_unique<State>()) {
    s_->args = std::move(args);
    s_->config = std::move(config);
    s_->seams = std::move(seams);
}

AppRun::~AppRun() = default;

std::optional<int> AppRun::start() {
    return s_->start();
}

std::optional<int> AppRun::frame(double measuredSeconds, bool show) {
    return s_->frame(measuredSeconds, show);
}

int AppRun::stop(int status, nlohmann::ordered_json last) {
    return s_->finish(status, std::move(last));
}

const Options& AppRun::options() const {
    return s_->opt;
}

bool AppRun::wordsArriving() const {
    return s_->language && s_->language->arriving();
}

engine::World* AppRun::world() {
    return s_->world;
}

int runApp(const std::vector<std::string>& args, const AppConfig& config) {
    AppRun run(args, config);
    if (auto status = run.start()) return *status;
    auto previous = std::chrono::steady_clock::now();
    while (true) {
        const auto now = std::chrono::steady_clock::now();
        const double measured = std::chrono::duration<double>(now - previous).count();
        previous = now;
        // Headless runs step fixed frames whatever the clock says.
        const FrameSteps steps = run.options().headless ? FrameSteps{} : frameSteps(measured);
        for (int i = 0; i < steps.count; ++i)
            if (auto status = run.frame(steps.seconds, i == steps.count - 1)) return *status;
    }
}

}  // namespace app
