#include "platform/sdl/sdl_session.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace engine {

SdlSession::SdlSession(Uint32 subsystems) : subsystems_(subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(subsystems);
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    // SVG needs no init flag; PNG is the only other picture format we read.
    IMG_Init(IMG_INIT_PNG);
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_QuitSubSystem(subsystems_);
}

}  // namespace engine
