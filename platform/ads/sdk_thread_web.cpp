#include <emscripten.h>

#include <deque>
#include <utility>

#include "platform/ads/sdk_thread.h"
#include "platform/device/log.h"

namespace engine {

// Jobs posted and not yet run, oldest first.
struct SdkLater {
    struct Job {
        std::function<void()> run, after;
    };
    std::deque<Job> jobs;
    std::exception_ptr error;  // thrown in a browser task, handed on at the next catchUp()
    bool scheduled = false;

    void runAll() {
        scheduled = false;
        while (!jobs.empty()) {
            Job job = std::move(jobs.front());
            jobs.pop_front();
            try {
                {
                    Log::AsIfElsewhere sdkSide;
                    job.run();
                }
                job.after();
            } catch (...) {
                if (!error) error = std::current_exception();
            }
        }
    }
};

namespace {

// The task holds the queue weakly: a layer gone before the task comes leaves nothing to run.
void runLater(void* arg) {
    std::unique_ptr<std::weak_ptr<SdkLater>> weak(static_cast<std::weak_ptr<SdkLater>*>(arg));
    if (auto later = weak->lock()) later->runAll();
}

}  // namespace

SdkThread::SdkThread() : later_(std::make_shared<SdkLater>()) {}

SdkThread::~SdkThread() = default;

void SdkThread::runAndWait(std::function<void()> job) {
    Log::AsIfElsewhere sdkSide;
    job();
}

void SdkThread::post(std::function<void()> job, std::function<void()> after) {
    later_->jobs.push_back({std::move(job), std::move(after)});
    if (later_->scheduled) return;
    later_->scheduled = true;
    emscripten_async_call(runLater, new std::weak_ptr<SdkLater>(later_), 0);
}

void SdkThread::catchUp() {
    later_->runAll();
    if (auto error = std::exchange(later_->error, nullptr)) std::rethrow_exception(error);
}

}  // namespace engine
