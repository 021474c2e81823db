#include <stdexcept>

#include "platform/ads/sdk_thread.h"

// The page has one thread: the job runs where it is asked for.
namespace engine {

SdkThread::SdkThread() = default;
SdkThread::~SdkThread() = default;

void SdkThread::runAndWait(std::function<void()> job) {
    job();
}

}  // namespace engine
