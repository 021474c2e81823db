#pragma once
// Texts as textures, rendered at the pixel size they are drawn at on the current output. Each
// text is rendered once in white and tinted when drawn, so a colour or fade animation does not
// render it again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/backend/draw_list.h"
#include "platform/device/asset_paths.h"
#include "platform/render/writing.h"
#include "platform/sdl/sdl_log.h"

namespace engine {

class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    // Each face's font is the content's file it names; when that is missing, the game's own
    // rounded font, then the system's Comic Neue Bold, then DejaVu Sans Bold.
    TextCache(SDL_Renderer* renderer, const AssetPaths& assets, OnceLog& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `pixelSize` is the em size in output pixels. A text wider than `wrapWidth` (when > 0) is
    // broken where its language breaks; line breaks in the text always break; a text whose
    // lines do not fit wrapWidth x boxHeight is drawn smaller (fitText). The face says the
    // font, script and direction it is shaped in; `align` is as drawn. nullptr when nothing
    // can be drawn.
    const Rendered* find(const std::string& text, int pixelSize, int wrapWidth, int boxHeight,
                         TextAlign align, const TextFace& face);

    // The file English texts are drawn from.
    const std::string& fontFile() const;
    void endFrame();
    void clear();

  private:
    using Key = std::tuple<std::string, int, int, int, TextAlign, std::string_view>;
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* font(const TextFace& face, int pixelSize);
    const std::string& fileOf(std::string_view font);

    SDL_Renderer* renderer_;
    AssetPaths assets_;
    OnceLog& log_;
    std::string fallback_;
    std::map<std::string_view, std::string, std::less<>> files_;
    std::map<Key, Entry> texts_;
    std::map<std::pair<std::string_view, int>, Font> fonts_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
