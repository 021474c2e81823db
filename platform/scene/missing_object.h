#pragma once
// The one failure the game knows: a lookup that found nothing. It ends the handler that made
// the lookup and nothing else; the engine catches it around every handler it dispatches.
#include <stdexcept>
#include <string>

namespace engine {

class MissingObject : public std::runtime_error {
  public:
    explicit MissingObject(std::string what_missing)
        : std::runtime_error("missing " + what_missing), missing_(std::move(what_missing)) {}
    const std::string& missing() const { return missing_; }

  private:
    std::string missing_;
};

}  // namespace engine
