/*
 * Spreads numbered tasks over a fixed set of threads that sleep between batches. run() publishes a
 * batch under the one mutex and wakes them; each worker claims the next index under the lock,
 * calls the task outside it, and the last one to check out wakes run().
 */
#include "platform/backend/sdl/sdl_workers.h"

#include <SDL.h>

namespace engine {

SdlWorkers::SdlWorkers(std::size_t threads) {
    threads_.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
}

SdlWorkers::~SdlWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void SdlWorkers::run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    std::unique_lock lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    ++batch_;
    wake_.notify_all();
    // An exhausted index is not enough: with 3 tasks on 2 workers, next_ reaches 3 while calls are
    // still running, and they use the caller's task.
    finished_.wait(lock, [this] { return next_ >= count_ && busy_ == 0; });
    task_ = nullptr;
}

void SdlWorkers::work() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != seen; });
        if (stopping_) break;
        seen = batch_;
        ++busy_;
        // A worker that wakes late finds the batch taken and only checks out again.
        while (next_ < count_) {
            const std::size_t i = next_++;
            const auto* task = task_;
            lock.unlock();
            (*task)(i);
            lock.lock();
        }
        if (--busy_ == 0) finished_.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup();
}

}  // namespace engine
