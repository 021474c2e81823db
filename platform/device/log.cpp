/*
 * Carries lines written on any thread to sinks that run on the main one. Main-thread lines are
 * delivered at once, others are queued until drain(), and both routes end in deliver(), which
 * records the lines and then calls the sinks. Debug lines bypass the queue and the record. One
 * mutex guards the lists and the verbose flag.
 */
#include "platform/device/log.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {
// Only a page, with its one thread, ever opens the scope; other threads merely read it.
std::atomic<int> elsewhereDepth{0};
}  // namespace

Log::AsIfElsewhere::AsIfElsewhere() {
    ++elsewhereDepth;
}

Log::AsIfElsewhere::~AsIfElsewhere() {
    --elsewhereDepth;
}

Log::Log() : mainThread_(std::this_thread::get_id()) {}

void Log::write(std::string line) {
    // The depth is shared by every Log, and being a count it lets scopes nest. A line delivered
    // directly can overtake older ones still queued.
    if (std::this_thread::get_id() != mainThread_ || elsewhereDepth > 0) {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(line));
        return;
    }
    std::vector<std::string> batch;
    batch.push_back(std::move(line));
    deliver(std::move(batch));
}

void Log::drain() {
    std::vector<std::string> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue in one step, so lines queued during delivery wait for the
        // next drain.
        batch.swap(queued_);
    }
    if (!batch.empty()) deliver(std::move(batch));
}

// Sinks run without the lock held, so a sink may itself write to the log or add another sink.
void Log::deliver(std::vector<std::string> batch) {
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        // Recorded before any sink runs, so a sink that calls lines() already finds the whole
        // batch there.
        delivered_.insert(delivered_.end(), batch.begin(), batch.end());
        // A sink added during delivery misses this batch, since the loop uses the copy.
        sinks = sinks_;
    }
    for (const std::string& line : batch) {
        for (const Sink& sink : sinks) sink(line);
    }
}

void Log::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const std::string& line : delivered_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::setVerbose(bool verbose) {
    std::lock_guard lock(mutex_);
    verbose_ = verbose;
}

bool Log::verbose() const {
    std::lock_guard lock(mutex_);
    return verbose_;
}

void Log::addDebugSink(Sink sink) {
    std::lock_guard lock(mutex_);
    debugSinks_.push_back(std::move(sink));
}

void Log::debug(std::string line) {
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        if (!verbose_) return;
        sinks = debugSinks_;
    }
    if (sinks.empty()) {
        std::fprintf(stderr, "debug: %s\n", line.c_str());
        return;
    }
    for (const Sink& sink : sinks) sink(line);
}

}  // namespace engine
