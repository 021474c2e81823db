#include "platform/backend/sdl/sdl_picture_cache.h"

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

// Rasters not drawn for this many frames (a second and a half at 60 frames/s) are freed.
constexpr std::uint64_t kKeepFrames = 90;
// Sizes of one picture kept at a time; older ones go first.
constexpr std::size_t kSizesPerPicture = 4;
// No raster side is made larger than this, whatever size a picture is drawn at.
constexpr int kMaxSide = 8192;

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

void PictureCache::release(Entry& e) {
    if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
    e.raster.texture = nullptr;
}

void PictureCache::dropPrepared() {
    for (auto& [key, surface] : prepared_) SDL_FreeSurface(surface);
    prepared_.clear();
}

void PictureCache::clear() {
    if (fetcher_) fetcher_->forget();
    dropPrepared();
    for (auto& [name, s] : sources_)
        for (auto& e : s.rasters) release(e);
    for (auto& [name, s] : sources_) s.rasters.clear();
}

std::size_t PictureCache::rasterCount() const {
    std::size_t n = 0;
    for (const auto& [name, s] : sources_) n += s.rasters.size();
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
    for (auto& e : s.rasters) {
        if (e.askedWidth == width && e.askedHeight == height) {
            e.lastUsed = frame_;
            return &e.raster;
        }
    }
    if (exact_ || s.rasters.empty() || askedLastFrame(s, width, height) ||
        (fetcher_ && fetcher_->covered({picture, width, height})))
        if (const Raster* made = rasterise(picture, s, width, height)) return made;
    return s.kind == Source::Kind::Broken ? nullptr : nearest(s, width, height);
}

bool PictureCache::askedLastFrame(Source& s, int width, int height) {
    const std::pair<int, int> size{width, height};
    for (auto& [asked, frame] : s.misses) {
        if (asked != size) continue;
        if (frame + 1 == frame_) return true;
        frame = frame_;
        return false;
    }
    s.misses.push_back({size, frame_});
    return false;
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

void PictureCache::prepare(const std::vector<std::tuple<std::string, int, int>>& wanted) {
    struct Job {
        std::tuple<std::string, int, int> key;
        const std::string* svg;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (const auto& [picture, w, h] : wanted) {
        Source& s = source(picture);
        if (s.kind != Source::Kind::Svg || !(exact_ || s.rasters.empty())) continue;
        const int width = std::clamp(w, 1, kMaxSide), height = std::clamp(h, 1, kMaxSide);
        std::tuple<std::string, int, int> key{picture, width, height};
        if (prepared_.count(key)) continue;
        if (fetcher_) {
            if (fetcher_->covered(key)) continue;            // made ahead, or nearly
            if (SDL_Surface* ready = fetcher_->take(key)) {  // made since covered() looked
                prepared_[key] = ready;
                continue;
            }
        }
        bool made = false;
        for (const auto& e : s.rasters)
            made = made || (e.askedWidth == width && e.askedHeight == height);
        bool queued = false;
        // Without exactness only a picture's first size is made at once; later sizes wait
        // until they are asked for twice, as in find().
        for (const auto& j : jobs)
            queued = queued || j.key == key || (!exact_ && std::get<0>(j.key) == picture);
        if (!made && !queued) jobs.push_back({std::move(key), &s.svg});
    }
    if (jobs.size() < 2) return;  // one picture is made as fast where it is needed
    if (!workers_)
        workers_ = std::make_unique<SdlWorkers>(
            std::max(2u, std::min(4u, std::thread::hardware_concurrency())));
    workers_->run(jobs.size(), [&](std::size_t i) {
        jobs[i].surface =
            rasteriseCovering(*jobs[i].svg, std::get<1>(jobs[i].key), std::get<2>(jobs[i].key));
    });
    for (auto& j : jobs)
        if (j.surface) prepared_[j.key] = j.surface;
}

void PictureCache::prefetch(const std::vector<std::tuple<std::string, int, int>>& wanted) {
    for (const auto& [picture, w, h] : wanted) {
        Source& s = source(picture);
        if (s.kind != Source::Kind::Svg) continue;
        const int width = std::clamp(w, 1, kMaxSide), height = std::clamp(h, 1, kMaxSide);
        const bool made = std::any_of(s.rasters.begin(), s.rasters.end(), [&](const Entry& e) {
            return e.askedWidth == width && e.askedHeight == height;
        });
        if (made || prepared_.count({picture, width, height})) continue;
        // Two threads: the frame's own work keeps the rest of the machine, however small.
        if (!fetcher_) fetcher_ = std::make_unique<PictureFetcher>(2, rasteriseCovering);
        fetcher_->want({picture, width, height}, &s.svg);
    }
}

void PictureCache::finishPrefetching() {
    if (fetcher_) fetcher_->drain();
}

const PictureCache::Raster* PictureCache::rasterise(const std::string& picture, Source& s,
                                                    int width, int height) {
    SDL_Surface* surface = nullptr;
    if (auto it = prepared_.find({picture, width, height}); it != prepared_.end()) {
        surface = it->second;
        prepared_.erase(it);
    } else if (SDL_Surface* ahead = fetcher_ ? fetcher_->take({picture, width, height}) : nullptr) {
        surface = ahead;
    } else {
        surface = rasteriseCovering(s.svg, width, height);
    }
    if (!surface) {
        if (s.rasters.empty()) {
            s.kind = Source::Kind::Broken;
            log_.once("picture:" + picture,
                      "picture could not be drawn: " + s.path + " (" + IMG_GetError() + ")");
        }
        return nullptr;
    }
    const int rasterWidth = surface->w, rasterHeight = surface->h;
    SDL_Texture* texture = upload(surface);
    if (!texture) {
        log_.once("texture:" + picture,
                  "picture could not become a texture: " + s.path + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    if (s.rasters.size() >= kSizesPerPicture) {
        auto oldest = std::min_element(
            s.rasters.begin(), s.rasters.end(),
            [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        release(*oldest);
        s.rasters.erase(oldest);
    }
    s.rasters.push_back({width, height, {texture, rasterWidth, rasterHeight}, frame_});
    return &s.rasters.back().raster;
}

const PictureCache::Raster* PictureCache::loadBitmap(const std::string& picture, Source& s) {
    if (s.rasters.empty()) {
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
        s.rasters.push_back({w, h, {texture, w, h}, frame_});
    }
    s.rasters.front().lastUsed = frame_;
    return &s.rasters.front().raster;
}

const PictureCache::Raster* PictureCache::nearest(Source& s, int width, int height) {
    Entry* best = nullptr;
    double bestScore = 0;
    const double wanted = static_cast<double>(width) * height;
    for (auto& e : s.rasters) {
        const double ratio = static_cast<double>(e.raster.width) * e.raster.height / wanted;
        // Scaling down looks better than scaling up, so larger rasters score a little better.
        const double score = ratio >= 1 ? std::log(ratio) : -1.5 * std::log(ratio);
        if (!best || score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (!best) return nullptr;
    best->lastUsed = frame_;
    return &best->raster;
}

void PictureCache::dropUnused() {
    if (fetcher_) fetcher_->forget();
    for (auto& [name, s] : sources_) {
        std::erase_if(s.rasters, [&](Entry& e) {
            if (e.lastUsed + 1 >= frame_) return false;
            release(e);
            return true;
        });
    }
    // Rasters are large and made on several threads: give what they freed back to the system
    // rather than leave it in the threads' heaps.
    malloc_trim(0);
}

void PictureCache::endFrame() {
    dropPrepared();  // made for this frame and not drawn after all
    for (auto& [name, s] : sources_) {
        std::erase_if(s.rasters, [&](Entry& e) {
            if (e.lastUsed + kKeepFrames >= frame_) return false;
            release(e);
            return true;
        });
        std::erase_if(s.misses, [&](const auto& miss) { return miss.second < frame_; });
    }
    ++frame_;
}

}  // namespace engine
