#include "platform/sdl/sdl_text_cache.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/render/text_layout.h"
#include "platform/sdl/sdl_text_lines.h"

namespace engine {

namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr int kMaxPixelSize = 1024;

std::string chooseFont(const AssetPaths& assets) {
    if (auto own = assets.resolve("fonts/ComicNeueUnkerned-Bold.otf")) return own->string();
    const std::vector<std::string> system = {
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    for (const auto& file : system) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const AssetPaths& assets, OnceLog& log)
    : renderer_(renderer), log_(log), fontFile_(chooseFont(assets)) {
    if (fontFile_.empty())
        log_.line("no font found for texts (looked for Comic Neue Bold and DejaVuSans-Bold.ttf)");
}

TextCache::~TextCache() {
    clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
}

void TextCache::clear() {
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.rendered.texture);
    texts_.clear();
}

TTF_Font* TextCache::font(int pixelSize) {
    if (fontFile_.empty()) return nullptr;
    auto found = fonts_.find(pixelSize);
    if (found == fonts_.end()) {
        // SDL_ttf sizes are points at 72 dpi, so points and pixels per em are the same number.
        TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pixelSize);
        if (!opened) {
            log_.once("font:" + fontFile_,
                      "font could not be opened: " + fontFile_ + " (" + TTF_GetError() + ")");
            return nullptr;
        }
        // Lines must measure as in the browsers, or one near its box's width wraps elsewhere:
        // no kerning (our own font has none left; a system font in its place must not kern
        // either), and glyphs placed at their exact advances instead of whole pixels.
        TTF_SetFontKerning(opened, 0);
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT_SUBPIXEL);
        found = fonts_.emplace(pixelSize, Font{opened, frame_}).first;
    }
    found->second.lastUsed = frame_;
    return found->second.font;
}

const TextCache::Rendered* TextCache::find(const std::string& text, int pixelSize, int wrapWidth,
                                           TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    Key key{text, pixelSize, std::max(wrapWidth, 0), align};
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.rendered;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;

    const TextShape shape = shapeText(text, wrapWidth, [f](const std::string& line) {
        int width = 0, height = 0;
        if (!line.empty()) TTF_SizeUTF8(f, line.c_str(), &width, &height);
        return width;
    });
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = shape.oneLine ? TTF_RenderUTF8_Blended(f, text.c_str(), white)
                                         : renderTextLines(f, shape.lines, shape.width, align);
    if (!surface) {
        log_.once("text:" + text,
                  "text could not be rendered: \"" + text + "\" (" + TTF_GetError() + ")");
        return nullptr;
    }
    Rendered r{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    return &texts_.emplace(std::move(key), Entry{r, frame_}).first->second.rendered;
}

void TextCache::endFrame() {
    std::erase_if(texts_, [&](auto& item) {
        if (item.second.lastUsed + kKeepFrames >= frame_) return false;
        SDL_DestroyTexture(item.second.rendered.texture);
        return true;
    });
    std::erase_if(fonts_, [&](auto& item) {
        if (item.second.lastUsed + kKeepFrames >= frame_) return false;
        TTF_CloseFont(item.second.font);
        return true;
    });
    ++frame_;
}

}  // namespace engine
