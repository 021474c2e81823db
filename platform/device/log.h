#pragma once
// The platform log: plain text lines, one per event. The advertising layer reports from its own
// threads, while sinks (the trace, the terminal) are only ever called on the main thread, so a
// sink never needs a lock of its own.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class Log {
  public:
    using Sink = std::function<void(const std::string&)>;

    // The thread that constructs the log is taken as the main thread.
    Log();

    // From any thread. A line from the main thread reaches the sinks before this returns; a line
    // from any other thread waits in order for the next drain().
    void write(std::string line);

    // While one of these lives, lines written on the main thread wait for drain() as lines from
    // another thread do: a page has one thread, and raises there what the desktop raises on
    // the ad SDK's thread.
    class AsIfElsewhere {
      public:
        AsIfElsewhere();
        ~AsIfElsewhere();
        AsIfElsewhere(const AsIfElsewhere&) = delete;
        AsIfElsewhere& operator=(const AsIfElsewhere&) = delete;
    };

    // Delivers the lines queued by other threads, oldest first. The engine calls it once a frame
    // on the main thread.
    void drain();

    void addSink(Sink sink);

    // Every line delivered so far, in delivery order.
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;

    // Diagnostics for developers ("a handler ended on a missing object"): dropped unless verbose,
    // never part of lines(), and sent to the debug sinks, or to stderr when there are none. They
    // go out at once on the calling thread.
    void setVerbose(bool verbose);
    bool verbose() const;
    void addDebugSink(Sink sink);
    void debug(std::string line);

  private:
    void deliver(std::vector<std::string> batch);

    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::string> delivered_;
    std::vector<std::string> queued_;
    std::vector<Sink> sinks_;
    std::vector<Sink> debugSinks_;
    bool verbose_ = false;
};

}  // namespace engine
