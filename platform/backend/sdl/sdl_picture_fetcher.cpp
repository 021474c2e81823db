/*
 * Worker threads turn queued picture keys into SDL surfaces, and callers collect them later by the
 * same key. The job table holds a key from want() until it is taken or forgotten, while queue_
 * lists only the keys not yet started; mutex_ guards both. wake_ tells the workers that there is
 * work or a stop, and made_ tells the waiters in take() and drain() that a job has finished.
 */
#include "platform/backend/sdl/sdl_picture_fetcher.h"

#include <algorithm>

namespace engine {

PictureFetcher::PictureFetcher(std::size_t threads, Rasteriser rasterise)
    : rasterise_(std::move(rasterise)) {
    threads_.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
}

PictureFetcher::~PictureFetcher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A rasterisation under way finishes before its join returns, so the surfaces can then be
    // freed without the lock.
    for (auto& t : threads_) t.join();
    for (auto& [key, job] : jobs_)
        if (job.surface) SDL_FreeSurface(job.surface);
}

void PictureFetcher::want(const Key& key, const std::string* svg) {
    {
        const std::lock_guard lock(mutex_);
        auto [it, added] = jobs_.try_emplace(key);
        if (!added) {
            it->second.forgotten = false;  // wanted again while it was being made
            return;
        }
        it->second.svg = svg;
        queue_.push_back(key);
    }
    wake_.notify_one();
}

bool PictureFetcher::covered(const Key& key) {
    const std::lock_guard lock(mutex_);
    auto it = jobs_.find(key);
    return it != jobs_.end() && it->second.state != State::Queued && !it->second.forgotten;
}

SDL_Surface* PictureFetcher::take(const Key& key) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return nullptr;
    if (it->second.state == State::Queued) {
        // A Queued job has its key in queue_, so the search finds it. Both entries go together, or
        // work() would later look up a job that is gone.
        queue_.erase(std::find(queue_.begin(), queue_.end(), key));
        jobs_.erase(it);
        return nullptr;
    }
    it->second.forgotten = false;
    // Waiting releases the lock and another call may erase the job meanwhile, so the key is looked
    // up anew at each wake-up.
    made_.wait(lock, [&] {
        it = jobs_.find(key);
        return it == jobs_.end() || it->second.state == State::Made;
    });
    if (it == jobs_.end()) return nullptr;
    SDL_Surface* surface = it->second.surface;
    jobs_.erase(it);
    return surface;
}

void PictureFetcher::forget() {
    const std::lock_guard lock(mutex_);
    queue_.clear();
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->second.state == State::Making) {
            it->second.forgotten = true;  // its thread frees it when done
            ++it;
            continue;
        }
        if (it->second.surface) SDL_FreeSurface(it->second.surface);
        it = jobs_.erase(it);
    }
}

void PictureFetcher::drain() {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [&] { return queue_.empty() && making_ == 0; });
}

void PictureFetcher::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        const Key key = std::move(queue_.front());
        queue_.pop_front();
        Job& job = jobs_.at(key);
        job.state = State::Making;
        ++making_;
        const std::string* svg = job.svg;
        lock.unlock();
        // Runs unlocked, so that calls for other keys need not wait for a slow rasterisation;
        // whether the result is still wanted is read only after locking again.
        SDL_Surface* surface = rasterise_(*svg, std::get<1>(key), std::get<2>(key));
        lock.lock();
        --making_;
        // Map nodes stay where they are while other keys come and go.
        if (job.forgotten) {
            if (surface) SDL_FreeSurface(surface);
            jobs_.erase(key);
        } else {
            job.state = State::Made;
            job.surface = surface;
        }
        made_.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup();
}

}  // namespace engine
