#pragma once
// Holds SDL and its image and font libraries open for as long as a backend lives. SDL counts
// subsystem and font-library starts, so two backends in one process (tests) do not clash.
#include <SDL.h>

namespace engine {

class SdlSession {
  public:
    // `subsystems` as for SDL_InitSubSystem; 0 starts only the parts that need no device.
    // Throws std::runtime_error with SDL's reason when a library cannot start.
    explicit SdlSession(Uint32 subsystems);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

  private:
    Uint32 subsystems_;
};

}  // namespace engine
