/*
 * Sends each event as one line to the target that open chose, with a mutex keeping lines from
 * different threads whole.
 */
#include "app/runner/trace_writer.h"

namespace app {

TraceWriter::~TraceWriter() {
    if (owned_ && out_) std::fclose(out_);
}

bool TraceWriter::open(const std::string& target) {
    if (target == "-") {
        out_ = stdout;
        owned_ = false;
        return true;
    }
    out_ = std::fopen(target.c_str(), "w");
    owned_ = out_ != nullptr;
    return out_ != nullptr;
}

void TraceWriter::write(const nlohmann::ordered_json& event) {
    std::lock_guard lock(mutex_);
    if (!out_) return;
    // Bytes that are not UTF-8 are replaced, since dump would otherwise throw.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace app
