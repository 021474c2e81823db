// juicemaker in a browser page: the options come from the page address, the frames from the
// browser's animation frames, and the state of the run is published on window.jm for the page
// and its tests.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/runner/runner.h"
#include "app/web/last_complaint.h"
#include "app/web/page_options.h"
#include "app/web/web_seams.h"
#include "platform/scene/world.h"

namespace {

// clang-format off
EM_JS(char*, jm_page_query, (), { return allocateUTF8(location.search || ""); });
// clang-format on

// clang-format off
EM_JS(void, jm_publish_status, (const char* status, int exitCode), {
    window.jm.status = UTF8ToString(status);
    window.jm.exitCode = exitCode;
});
// clang-format on

// clang-format off
EM_JS(void, jm_publish_frame, (int frames), {
    window.jm.frames = frames;
    if (frames == 1) {
        window.jm.firstFrameMs = performance.now();
        performance.mark("jm-first-frame");
    }
});
// clang-format on

// clang-format off
EM_JS(void, jm_publish_trace, (const char* line, int toConsole), {
    const text = UTF8ToString(line);
    window.jm.trace.push(JSON.parse(text));
    if (toConsole) console.log(text);
});
// clang-format on

// clang-format off
EM_JS(void, jm_console_warn, (const char* line), { console.warn(UTF8ToString(line)); });
// clang-format on

// The scene the run starts on, for the page to read its pictures before the first frame; and
// whether it has them (or knows it will not), which the first frame waits for. A page without a
// drawing side has nothing to wait for.
// clang-format off
EM_JS(void, jm_canvas_starts_on, (const char* scene), {
    if (typeof jmCanvas !== "undefined" && jmCanvas.startsOn) jmCanvas.startsOn(UTF8ToString(scene));
});
EM_JS(int, jm_canvas_first_scene_read, (), {
    return typeof jmCanvas === "undefined" || !jmCanvas.firstSceneRead || jmCanvas.firstSceneRead() ? 1 : 0;
});
// clang-format on

// What went wrong, for the page's message; set before the status that makes the page show it.
// clang-format off
EM_JS(void, jm_publish_error, (const char* text), { window.jm.error = UTF8ToString(text); });
// clang-format on

constexpr double kFixedStep = 1.0 / 60.0;

struct Page {
    app::PageOptions options;
    std::unique_ptr<app::AppRun> run;
    long gameFrames = 0;
    int drawnFrames = 0;
    double lastTimestamp = -1;  // < 0: the next frame starts the clock again
    bool hidden = false;
    bool over = false;
    double wordsWaitFrom = -1;  // when the first frame began to wait for the words
};

Page* page = nullptr;

const char* statusName(int status, const std::string& lastEvent) {
    if (lastEvent == "stuck") return "stuck";
    switch (status) {
        case app::kOk:
            return "done";
        case app::kUsage:
        case app::kSceneError:
            return "error";
        default:
            return "failed";
    }
}

std::string lastTraceEvent;
app::LastComplaint* complaints = nullptr;

void end(int status) {
    page->over = true;
    const char* name = statusName(status, lastTraceEvent);
    if (std::string(name) == "error" && complaints) jm_publish_error(complaints->last().c_str());
    jm_publish_status(name, status);
}

// One displayed frame: the game frames its time holds (one, or a few that catch up on a slow
// device), or `speed` fixed steps.
// How long the first frame waits for the chosen language's words before it shows English.
constexpr double kWordsWaitMs = 3000;

EM_BOOL animationFrame(double timestamp, void*) {
    if (page->over) return EM_FALSE;
    if (page->drawnFrames == 0 && jm_canvas_first_scene_read() == 0) return EM_TRUE;
    if (page->drawnFrames == 0 && page->run->wordsArriving()) {
        if (page->wordsWaitFrom < 0) page->wordsWaitFrom = timestamp;
        if (timestamp - page->wordsWaitFrom < kWordsWaitMs) return EM_TRUE;
    }
    if (page->hidden) {
        page->lastTimestamp = -1;
        return EM_TRUE;
    }
    try {
        app::FrameSteps steps;
        if (page->options.speed > 0) {
            steps.count = page->options.speed;
            steps.seconds = kFixedStep;
        } else {
            // Time stands still while the page is away; it goes on from there on return.
            steps = app::frameSteps(
                page->lastTimestamp < 0 ? 0.0 : (timestamp - page->lastTimestamp) / 1000);
            page->lastTimestamp = timestamp;
        }
        for (int i = 0; i < steps.count; ++i) {
            const bool last =
                i == steps.count - 1 ||
                (page->options.frames > 0 && page->gameFrames + 1 >= page->options.frames);
            if (auto status = page->run->frame(steps.seconds, last)) {
                end(*status);
                return EM_FALSE;
            }
            ++page->gameFrames;
            if (last) jm_publish_frame(++page->drawnFrames);
            if (page->options.frames > 0 && page->gameFrames >= page->options.frames) {
                end(page->run->stop(app::kOk, {{"ev", "done"}, {"reason", "frames"}}));
                return EM_FALSE;
            }
        }
    } catch (const std::exception& e) {
        jm_console_warn((std::string("juicemaker: ") + e.what()).c_str());
        jm_publish_error(e.what());
        page->over = true;
        jm_publish_status("error", app::kFailed);
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    page->hidden = event->hidden != 0;
    if (page->hidden) page->lastTimestamp = -1;
    return EM_FALSE;
}

}  // namespace

int main() {
    page = new Page;  // lives as long as the page
    complaints = new app::LastComplaint(std::cerr.rdbuf(), "juicemaker: ");
    std::cerr.rdbuf(complaints);
    char* query = jm_page_query();
    page->options = app::pageOptions(query);
    std::free(query);
    if (!page->options.error.empty()) {
        jm_console_warn(("juicemaker: " + page->options.error).c_str());
        jm_publish_error(page->options.error.c_str());
        jm_publish_status("error", app::kUsage);
        return 0;
    }

    app::PlatformSeams seams = app::webSeams();
    const bool toConsole = page->options.consoleTrace;
    seams.traceSink = [toConsole](const nlohmann::ordered_json& event) {
        lastTraceEvent = event.value("ev", "");
        const std::string line =
            event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        jm_publish_trace(line.c_str(), toConsole ? 1 : 0);
    };
    page->run =
        std::make_unique<app::AppRun>(page->options.args, app::gameConfig(), std::move(seams));
    if (auto status = page->run->start()) {
        end(*status);
        return 0;
    }
    if (engine::World* world = page->run->world()) jm_canvas_starts_on(world->sceneName().c_str());
    jm_publish_status("running", 0);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    emscripten_request_animation_frame_loop(animationFrame, nullptr);
    return 0;
}
