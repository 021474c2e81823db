/*
 * Turns a text into a white texture and keeps it while it stays in use. A request is looked up by
 * its full key; on a miss the font file is resolved, the font opened, the text laid out and
 * rendered to a surface, and the surface uploaded. Cached texts and fonts carry the number of the
 * frame they were last used in. endFrame() drops what has been idle too long and moves that number
 * on, so it belongs after a frame's last find().
 */
#include "platform/sdl/sdl_text_cache.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/render/placement.h"
#include "platform/render/text_layout.h"
#include "platform/sdl/sdl_text_lines.h"

namespace engine {

namespace {

// An entry last used in frame 1 survives the endFrame() of frame 301 (1 + 300 >= 301) and is
// dropped by that of frame 302.
constexpr std::uint64_t kKeepFrames = 300;

// Tries the font for English first, then the system files in order. The error_code overload makes
// an unreadable path count as missing instead of throwing; an empty result means there is no
// fallback.
std::string fallbackFont(const AssetPaths& assets) {
    if (auto own = assets.resolve(std::string(writingOf("en").font))) return own->string();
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
    : renderer_(renderer), assets_(assets), log_(log), fallback_(fallbackFont(assets)) {
    if (fallback_.empty())
        log_.line("no font found for texts (looked for Comic Neue Bold and DejaVuSans-Bold.ttf)");
}

// Textures must go while their renderer exists and fonts before TTF_Quit, so the cache has to be
// destroyed ahead of both.
TextCache::~TextCache() {
    clear();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
}

// Fonts stay open, since they do not belong to the renderer. Pointers that find() returned dangle
// after this.
void TextCache::clear() {
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.rendered.texture);
    texts_.clear();
}

const std::string& TextCache::fontFile() const {
    return fallback_;
}

// Resolves a font name once and remembers the answer, even when it is the fallback or empty. The
// map key is a view, so the characters behind `font` must outlive the cache.
const std::string& TextCache::fileOf(std::string_view font) {
    auto found = files_.find(font);
    if (found != files_.end()) return found->second;
    std::string file;
    if (auto own = assets_.resolve(std::string(font))) {
        file = own->string();
    } else {
        file = fallback_;
        log_.once("font:" + std::string(font),
                  "font not found: " + std::string(font) +
                      (fallback_.empty() ? "" : "; using " + fallback_));
    }
    return files_.emplace(font, std::move(file)).first->second;
}

// A font that fails to open is not stored, so the next request for it tries again.
TTF_Font* TextCache::font(const TextFace& face, int pixelSize) {
    const std::string& file = fileOf(face.font);
    if (file.empty()) return nullptr;
    auto found = fonts_.find({face.font, pixelSize});
    if (found == fonts_.end()) {
        // SDL_ttf sizes are points at 72 dpi, so points and pixels per em are the same number.
        TTF_Font* opened = TTF_OpenFont(file.c_str(), pixelSize);
        if (!opened) {
            log_.once("font:" + file,
                      "font could not be opened: " + file + " (" + TTF_GetError() + ")");
            return nullptr;
        }
        // Lines must measure as in the browsers, or one near its box's width wraps elsewhere:
        // no kerning (our own font has none left; a system font in its place must not kern
        // either), and glyphs placed at their exact advances instead of whole pixels.
        TTF_SetFontKerning(opened, 0);
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT_SUBPIXEL);
        // Shaped as its language is written: Arabic joined and both it and Hebrew laid out
        // from the right. Han, kana and Hangul are left for the shaper to tell apart.
        if (face.rightToLeft) TTF_SetFontDirection(opened, TTF_DIRECTION_RTL);
        if (face.script != "Hani" && face.script != "Jpan" && face.script != "Kore" &&
            TTF_SetFontScriptName(opened, std::string(face.script).c_str()) != 0)
            log_.once("script:" + std::string(face.script), "texts are not shaped as " +
                                                                std::string(face.script) + " (" +
                                                                TTF_GetError() + ")");
        found = fonts_.emplace(std::pair{face.font, pixelSize}, Font{opened, frame_}).first;
    }
    found->second.lastUsed = frame_;
    return found->second.font;
}

const TextCache::Rendered* TextCache::find(const std::string& text, int pixelSize, int wrapWidth,
                                           int boxHeight, TextAlign align, const TextFace& face) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxFontPixels);
    // Negative limits count as 0 in the key, so a wrapWidth of -1 and one of 0 share a texture.
    Key key{text, pixelSize, std::max(wrapWidth, 0), std::max(boxHeight, 0), align, face.font};
    if (auto found = texts_.find(key); found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second.rendered;
    }
    // Without this check a font that cannot be opened would measure as 0 everywhere, and the
    // layout would be built on that.
    if (!font(face, pixelSize)) return nullptr;

    const bool rtl = face.rightToLeft;
    // Layout may measure at several sizes, and each one asked for is opened through font() and
    // stays in fonts_ until it has been idle long enough.
    const TextMeasures measures = fontMeasures([&](int px) { return font(face, px); }, rtl);
    const LaidOutText laid = layOutText(text, pixelSize, wrapWidth, boxHeight, align, measures);
    // The layout may have chosen a smaller size than asked. The key keeps the size asked for, so
    // the same request hits next time without being laid out again.
    TTF_Font* f = font(face, laid.pixelSize);
    if (!f) return nullptr;
    SDL_Surface* surface = renderLaidOutText(f, laid, rtl);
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
    // Map nodes do not move, so the pointer stays valid through later insertions, until endFrame()
    // evicts the entry or clear() runs.
    return &texts_.emplace(std::move(key), Entry{r, frame_}).first->second.rendered;
}

void TextCache::endFrame() {
    std::erase_if(texts_, [&](auto& item) {
        if (item.second.lastUsed + kKeepFrames >= frame_) return false;
        SDL_DestroyTexture(item.second.rendered.texture);
        return true;
    });
    // A hit in texts_ does not touch its font, so a font can be closed here while textures made
    // from it live on; font() reopens it when a new text needs it.
    std::erase_if(fonts_, [&](auto& item) {
        if (item.second.lastUsed + kKeepFrames >= frame_) return false;
        TTF_CloseFont(item.second.font);
        return true;
    });
    ++frame_;
}

}  // namespace engine
