#pragma once
// SDL code reports through a plain callback, so it works with whatever log the app wires in.
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

namespace engine {

using SdlLog = std::function<void(const std::string&)>;

// A picture that is missing is asked for every frame; the log should hear about it once.
class OnceLog {
  public:
    explicit OnceLog(SdlLog sink) : sink_(std::move(sink)) {}

    void line(const std::string& text) const {
        if (sink_)
            sink_(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }
    // True when this key was new and the line went out.
    bool once(const std::string& key, const std::string& text) {
        if (!said_.insert(key).second) return false;
        line(text);
        return true;
    }

  private:
    SdlLog sink_;
    std::unordered_set<std::string> said_;
};

}  // namespace engine
