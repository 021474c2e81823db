#pragma once
// Writes the trace: one JSON object per line, to a file or standard output, flushed per line
// so that a crash still leaves everything up to it.
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

class TraceWriter {
  public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    // "-" is standard output; returns false (with errno set) when the file cannot be opened.
    bool open(const std::string& target);
    bool active() const { return out_ != nullptr; }
    void write(const nlohmann::ordered_json& event);

  private:
    std::mutex mutex_;
    std::FILE* out_ = nullptr;
    bool owned_ = false;
};

}  // namespace app
