#pragma once
// A few threads of our own that call into SDL and live as long as their owner, so that work
// spread over them costs no thread start per frame.
//
// SDL keeps per-thread storage (the last error message, for one) for every thread that calls
// it, and frees it by itself only for threads it made. Each worker gives its storage back
// before it ends; otherwise every worker that ever met a broken picture would leak it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class SdlWorkers {
  public:
    explicit SdlWorkers(std::size_t threads);
    ~SdlWorkers();
    SdlWorkers(const SdlWorkers&) = delete;
    SdlWorkers& operator=(const SdlWorkers&) = delete;

    // Calls task(i) once for every i below count, spread over the workers, and returns when
    // all calls have returned. One batch at a time: call it from one thread only.
    void run(std::size_t count, const std::function<void(std::size_t)>& task);
    std::size_t size() const { return threads_.size(); }

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t count_ = 0, next_ = 0, busy_ = 0;
    std::uint64_t batch_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
