/*
 * Queues jobs for one worker thread and blocks the caller until its own job has finished; `after`
 * then runs on the caller's thread, and is skipped when the job threw.
 */
#include "platform/ads/sdk_thread.h"

namespace engine {

// thread_ is declared last, so the mutex, conditions and queue exist before loop() touches them.
SdkThread::SdkThread() : thread_([this] { loop(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdkThread::runAndWait(std::function<void()> job) {
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        // `&error` points into this stack frame, which outlives the job because the wait below
        // ends only once the job is counted finished.
        jobs_.push_back({std::move(job), &error});
        const std::size_t mine = ++posted_;
        wake_.notify_all();
        done_.wait(lock, [&] { return finished_ >= mine; });
    }
    if (error) std::rethrow_exception(error);
}

void SdkThread::post(std::function<void()> job, std::function<void()> after) {
    runAndWait(std::move(job));
    after();
}

void SdkThread::catchUp() {}

void SdkThread::loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        try {
            job.run();
        } catch (...) {
            *job.error = std::current_exception();
        }
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace engine
