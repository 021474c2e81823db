/*
 * Keeps one table of rasterising jobs that worker threads and waiting callers share under a single
 * mutex, let go only while a picture is rasterised or a thread waits. A new job's key goes into
 * one of two queues; startNext() takes it off and marks it as being made, make() files the
 * surface, and take() hands it out. wake_ tells workers there may be something to start, made_
 * tells callers something was finished. Until shutdown a key stands in a queue exactly while its
 * job is Queued, so whatever withdraws a job must update both.
 */
#include "platform/sdl/sdl_picture_queue.h"

#include <algorithm>

namespace engine {

namespace {

void unqueue(std::deque<RasterKey>& queue, const RasterKey& key) {
    if (auto it = std::find(queue.begin(), queue.end(), key); it != queue.end()) queue.erase(it);
}

}  // namespace

// The threads start in the body, when the mutex, the queues and the table already exist. With zero
// threads makeNow() still finishes, because its caller makes the jobs.
PictureQueue::PictureQueue(std::size_t threads, Rasteriser rasterise)
    : rasterise_(std::move(rasterise)) {
    threads_.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
}

PictureQueue::~PictureQueue() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Queued jobs are abandoned, but a worker in the middle of a picture finishes it before it
        // sees stopping_, so the joins below can take that long.
        now_.clear();
        ahead_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    // No lock is needed once the workers are joined. Surfaces that were made but not taken still
    // belong to the table.
    for (auto& [key, job] : jobs_)
        if (job.surface) SDL_FreeSurface(job.surface);
}

void PictureQueue::wantAhead(const Request& request) {
    {
        const std::lock_guard lock(mutex_);
        auto [it, added] = jobs_.try_emplace(request.key);
        if (!added) {
            it->second.forgotten = false;  // wanted again while it was being made
            return;
        }
        it->second.svg = request.svg;
        ahead_.push_back(request.key);
    }
    wake_.notify_one();
}

void PictureQueue::makeNow(const std::vector<Request>& requests) {
    std::unique_lock lock(mutex_);
    for (const auto& request : requests) {
        auto [it, added] = jobs_.try_emplace(request.key);
        Job& job = it->second;
        if (added) {
            job.svg = request.svg;
        } else if (job.state == State::Queued && job.priority == Priority::WantedAhead) {
            unqueue(ahead_, request.key);
        } else {
            // A key listed twice in `requests` lands here the second time, Queued but already
            // NeededNow, and so is not queued twice.
            job.forgotten = false;
            continue;  // being made or made already: only waited for
        }
        job.priority = Priority::NeededNow;
        now_.push_back(request.key);
    }
    wake_.notify_all();
    const auto allMade = [&] {
        return std::all_of(requests.begin(), requests.end(), [&](const Request& r) {
            auto it = jobs_.find(r.key);
            // A key that has left the table counts as done; otherwise this wait would not end if
            // another caller took the picture first.
            return it == jobs_.end() || it->second.state == State::Made;
        });
    };
    while (!allMade()) {
        // The job started may be another call's needed-now one. With none queued the caller
        // sleeps, and the lock held from the check to the wait means no finished job is missed.
        if (auto job = startNext(true); job != jobs_.end())
            make(lock, job);
        else
            made_.wait(lock);
    }
}

bool PictureQueue::coveredAhead(const RasterKey& key) {
    const std::lock_guard lock(mutex_);
    auto it = jobs_.find(key);
    return it != jobs_.end() && it->second.priority == Priority::WantedAhead &&
           it->second.state != State::Queued && !it->second.forgotten;
}

PictureQueue::Hold PictureQueue::holdForNow(const RasterKey& key) {
    const std::lock_guard lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return Hold::Nothing;
    Job& job = it->second;
    if (job.priority == Priority::NeededNow) return Hold::ForNow;
    if (job.state == State::Queued) {
        unqueue(ahead_, key);
        jobs_.erase(it);
        return Hold::Nothing;
    }
    if (!job.forgotten) return Hold::Ahead;
    // The scene that wanted it is gone, but its maker is still busy with it. Clearing the mark
    // before the maker returns saves the picture from being freed.
    job.forgotten = false;
    job.priority = Priority::NeededNow;
    return Hold::ForNow;
}

SDL_Surface* PictureQueue::take(const RasterKey& key) {
    std::unique_lock lock(mutex_);
    auto it = jobs_.find(key);
    if (it == jobs_.end()) return nullptr;
    if (it->second.state == State::Queued) {
        unqueue(it->second.priority == Priority::NeededNow ? now_ : ahead_, key);
        jobs_.erase(it);
        return nullptr;
    }
    // Without this the maker would free a forgotten picture instead of filing it for this caller.
    it->second.forgotten = false;
    made_.wait(lock, [&] {
        // Looked up afresh after each wake, since the job may have been erased while the lock was
        // free.
        it = jobs_.find(key);
        return it == jobs_.end() || it->second.state == State::Made;
    });
    if (it == jobs_.end()) return nullptr;
    // May be null when the rasteriser failed, which the caller cannot tell from a key that was not
    // here.
    SDL_Surface* surface = it->second.surface;
    jobs_.erase(it);
    return surface;
}

// Needs the lock held. A job being made cannot be erased, because make() still holds its iterator,
// so it is only marked.
void PictureQueue::drop(Jobs::iterator job) {
    if (job->second.state == State::Making) {
        job->second.forgotten = true;
        return;
    }
    if (job->second.state == State::Queued)
        unqueue(job->second.priority == Priority::NeededNow ? now_ : ahead_, job->first);
    if (job->second.surface) SDL_FreeSurface(job->second.surface);
    jobs_.erase(job);
}

void PictureQueue::forgetAhead() {
    const std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // Fetched first, because drop() may erase the current entry.
        auto next = std::next(it);
        if (it->second.priority == Priority::WantedAhead) drop(it);
        it = next;
    }
}

void PictureQueue::dropNeededNow() {
    const std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        auto next = std::next(it);
        if (it->second.priority == Priority::NeededNow) drop(it);
        it = next;
    }
}

void PictureQueue::drain() {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [&] { return now_.empty() && ahead_.empty() && making_ == 0; });
}

PictureQueue::Jobs::iterator PictureQueue::startNext(bool caller) {
    std::deque<RasterKey>* queue = nullptr;
    if (!now_.empty())
        queue = &now_;
    else if (!caller && !ahead_.empty() && makingAhead_ < kAheadThreads)
        queue = &ahead_;
    if (!queue) return jobs_.end();
    // The lookup needs no check, as each queued key has its job.
    auto job = jobs_.find(queue->front());
    queue->pop_front();
    job->second.state = State::Making;
    ++making_;
    if (job->second.priority == Priority::WantedAhead) ++makingAhead_;
    return job;
}

void PictureQueue::make(std::unique_lock<std::mutex>& lock, Jobs::iterator job) {
    // Noted before unlocking: holdForNow() may turn the job into NeededNow meanwhile, and reading
    // the priority afterwards would leave makingAhead_ one too high.
    const bool ahead = job->second.priority == Priority::WantedAhead;
    const std::string* svg = job->second.svg;
    const int width = job->first.width, height = job->first.height;
    lock.unlock();
    SDL_Surface* surface = rasterise_(*svg, width, height);
    lock.lock();
    --making_;
    if (ahead) --makingAhead_;
    if (job->second.forgotten) {
        if (surface) SDL_FreeSurface(surface);
        jobs_.erase(job);
    } else {
        job->second.state = State::Made;
        job->second.surface = surface;
    }
    made_.notify_all();
    if (ahead) wake_.notify_one();  // a thread held back by the ahead limit may start now
}

void PictureQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The same test as in startNext(false), made under the same lock, so a worker that gets
        // past it without stopping always has a job to make.
        wake_.wait(lock, [&] {
            return stopping_ || !now_.empty() || (!ahead_.empty() && makingAhead_ < kAheadThreads);
        });
        if (stopping_) break;
        make(lock, startNext(false));
    }
    lock.unlock();
    SDL_TLSCleanup();
}

}  // namespace engine
