#include "platform/sdl/sdl_picture_cache.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "platform/content/bounded_file.h"
#include "platform/content/picture_limits.h"

#if defined(__SANITIZE_ADDRESS__)
#define JM_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JM_LEAK_CHECKER 1
#endif
#endif
#ifdef JM_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

constexpr int kMaxSide = RasterBook::kMaxSide;

bool endsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// SDL_image 2.6 loses 16 bytes each time an SVG fails to parse. A broken picture is never
// parsed twice, so the loss is bounded; the leak checker of sanitizer builds is told to look away.
struct LibraryLeakAllowance {
#ifdef JM_LEAK_CHECKER
    LibraryLeakAllowance() {
        __lsan_disable();
    }
    ~LibraryLeakAllowance() {
        __lsan_enable();
    }
#endif
};

SDL_Surface* rasteriseSvg(const std::string& svg, int width, int height) {
    // An empty buffer gives no RWops, and SDL_image would crash on a null one.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    [[maybe_unused]] const LibraryLeakAllowance allowance;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (surface && (surface->w <= 0 || surface->h <= 0)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, AssetPaths assets, OnceLog& log)
    : renderer_(renderer), assets_(std::move(assets)), log_(log) {}

PictureCache::~PictureCache() {
    clear();
}

void PictureCache::releaseDropped() {
    for (int id : book_.takeDrops()) {
        auto found = textures_.find(id);
        if (found == textures_.end()) continue;
        SDL_DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
    book_.takeMakes();  // made here, on request: the list is for homes that make them elsewhere
}

void PictureCache::clear() {
    if (queue_) {
        queue_->forgetAhead();
        queue_->dropNeededNow();
    }
    for (auto& [id, raster] : textures_) SDL_DestroyTexture(raster.texture);
    textures_.clear();
    book_.clear();
    releaseDropped();
    for (auto& [name, s] : sources_) {
        if (s.bitmap.texture) SDL_DestroyTexture(s.bitmap.texture);
        s.bitmap = {};
    }
}

std::size_t PictureCache::rasterCount() const {
    std::size_t n = book_.rasterCount();
    for (const auto& [name, s] : sources_) n += s.bitmap.texture ? 1 : 0;
    return n;
}

PictureCache::Source& PictureCache::source(const std::string& picture) {
    auto found = sources_.find(picture);
    if (found != sources_.end()) return found->second;
    Source& s = sources_[picture];
    const auto path = assets_.resolve(picture);
    if (!path) {
        std::string where;
        for (const auto& root : assets_.roots())
            where += (where.empty() ? "" : ", ") + root.string();
        log_.once("picture:" + picture, "picture not found: " + picture + " (looked in " +
                                            (where.empty() ? "no content folder" : where) + ")");
        return s;
    }
    s.path = path->string();
    if (const std::string refusal = pictureFileRefusal(*path); !refusal.empty()) {
        log_.once("picture:" + picture, "picture skipped: " + s.path + " (" + refusal + ")");
        return s;
    }
    if (endsWith(picture, ".svg")) {
        // Judged by its size a moment ago; read within the same limit in case it changed.
        BoundedRead read = readBoundedFile(*path, picture_limits::kSvgBytes, "a picture");
        s.svg = std::move(read.bytes);
        s.kind = read.ok() ? Source::Kind::Svg : Source::Kind::Broken;
        if (s.kind == Source::Kind::Broken)
            log_.once("picture:" + picture,
                      "picture could not be read: " + s.path + " (" + read.error + ")");
    } else {
        s.kind = Source::Kind::Bitmap;
    }
    return s;
}

SDL_Texture* PictureCache::upload(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

const PictureCache::Raster* PictureCache::find(const std::string& picture, int width, int height) {
    Source& s = source(picture);
    if (s.kind == Source::Kind::Broken) return nullptr;
    if (s.kind == Source::Kind::Bitmap) return loadBitmap(picture, s);

    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // A size made ahead (or being made) is taken at once rather than after two frames.
    const bool makeNow = exact_ || (!book_.has(picture, width, height) && queue_ &&
                                    queue_->coveredAhead({picture, width, height}));
    RasterBook::Raster r = book_.find(picture, width, height, makeNow);
    releaseDropped();
    if (r.fresh) {
        if (const Raster* made = rasterise(picture, s, r.id, width, height)) return made;
        book_.discard(picture, r.id);
        if (!book_.hasAny(picture)) {
            s.kind = Source::Kind::Broken;
            log_.once("picture:" + picture,
                      "picture could not be drawn: " + s.path + " (" + IMG_GetError() + ")");
            return nullptr;
        }
        r = book_.nearest(picture, width, height);
    }
    auto found = textures_.find(r.id);
    return found == textures_.end() ? nullptr : &found->second;
}

// The raster for one size: the rasteriser keeps the picture's own aspect, fitting inside the
// size asked. When the picture is drawn stretched, rasterise it to cover the size instead, so
// that neither axis is scaled up (and blurred) on screen.
SDL_Surface* rasteriseCovering(const std::string& svg, int width, int height) {
    SDL_Surface* surface = rasteriseSvg(svg, width, height);
    if (surface && (surface->w < width - 1 || surface->h < height - 1)) {
        const bool shortSide = surface->h < height - 1;
        const double grow = shortSide ? static_cast<double>(height) / surface->h
                                      : static_cast<double>(width) / surface->w;
        const double otherSide = (shortSide ? surface->w : surface->h) * grow;
        if (otherSide <= kMaxSide) {
            if (SDL_Surface* covering =
                    rasteriseSvg(svg, shortSide ? 0 : width, shortSide ? height : 0)) {
                SDL_FreeSurface(surface);
                surface = covering;
            }
        }
    }
    return surface;
}

PictureQueue& PictureCache::queue() {
    if (!queue_)
        queue_ = std::make_unique<PictureQueue>(
            std::max(2u, std::min(4u, std::thread::hardware_concurrency())), rasteriseCovering);
    return *queue_;
}

void PictureCache::prepare(const std::vector<RasterKey>& wanted) {
    std::vector<PictureQueue::Request> jobs;
    for (const auto& [picture, w, h] : wanted) {
        Source& s = source(picture);
        if (s.kind != Source::Kind::Svg || !(exact_ || !book_.hasAny(picture))) continue;
        RasterKey key{picture, std::clamp(w, 1, kMaxSide), std::clamp(h, 1, kMaxSide)};
        if (queue_ && queue_->holdForNow(key) != PictureQueue::Hold::Nothing) continue;
        const bool made = book_.has(picture, key.width, key.height);
        bool queued = false;
        // Without exactness only a picture's first size is made at once; later sizes wait
        // until they are asked for twice, as in find().
        for (const auto& j : jobs)
            queued = queued || j.key == key || (!exact_ && j.key.picture == picture);
        if (!made && !queued) jobs.push_back({std::move(key), &s.svg});
    }
    if (jobs.size() < 2) return;  // one picture is made as fast where it is needed
    queue().makeNow(jobs);
}

void PictureCache::prefetch(const std::vector<RasterKey>& wanted) {
    for (const auto& [picture, w, h] : wanted) {
        Source& s = source(picture);
        if (s.kind != Source::Kind::Svg) continue;
        RasterKey key{picture, std::clamp(w, 1, kMaxSide), std::clamp(h, 1, kMaxSide)};
        if (book_.has(picture, key.width, key.height)) continue;
        queue().wantAhead({std::move(key), &s.svg});
    }
}

void PictureCache::finishPrefetching() {
    if (queue_) queue_->drain();
}

const PictureCache::Raster* PictureCache::rasterise(const std::string& picture, Source& s, int id,
                                                    int width, int height) {
    SDL_Surface* surface = queue_ ? queue_->take({picture, width, height}) : nullptr;
    if (!surface) surface = rasteriseCovering(s.svg, width, height);
    if (!surface) return nullptr;
    const int rasterWidth = surface->w, rasterHeight = surface->h;
    SDL_Texture* texture = upload(surface);
    if (!texture) {
        log_.once("texture:" + picture,
                  "picture could not become a texture: " + s.path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    book_.madeAs(picture, id, rasterWidth, rasterHeight);
    return &(textures_[id] = Raster{texture, rasterWidth, rasterHeight});
}

const PictureCache::Raster* PictureCache::loadBitmap(const std::string& picture, Source& s) {
    if (!s.bitmap.texture) {
        SDL_Surface* surface = IMG_Load(s.path.c_str());
        if (!surface) {
            s.kind = Source::Kind::Broken;
            log_.once("picture:" + picture,
                      "picture could not be read: " + s.path + " (" + IMG_GetError() + ")");
            return nullptr;
        }
        const int w = surface->w, h = surface->h;
        SDL_Texture* texture = upload(surface);
        if (!texture) return nullptr;
        s.bitmap = {texture, w, h};
    }
    s.bitmapUsed = frame_;
    return &s.bitmap;
}

void PictureCache::dropUnused() {
    if (queue_) queue_->forgetAhead();
    book_.dropUnused();
    releaseDropped();
    for (auto& [name, s] : sources_) {
        if (!s.bitmap.texture || s.bitmapUsed + 1 >= frame_) continue;
        SDL_DestroyTexture(s.bitmap.texture);
        s.bitmap = {};
    }
    // Rasters are large and made on several threads: give what they freed back to the system
    // rather than leave it in the threads' heaps.
    malloc_trim(0);
}

void PictureCache::endFrame() {
    if (queue_) queue_->dropNeededNow();  // made for this frame and not drawn after all
    book_.endFrame();
    releaseDropped();
    for (auto& [name, s] : sources_) {
        if (!s.bitmap.texture || s.bitmapUsed + RasterBook::kKeepFrames >= frame_) continue;
        SDL_DestroyTexture(s.bitmap.texture);
        s.bitmap = {};
    }
    ++frame_;
}

}  // namespace engine
