#pragma once
// Pictures as textures at the size they are drawn. SVG files are rasterised for the exact pixel
// size on the current output, so they stay sharp at any window size; PNG files are loaded once
// and scaled. A missing or unreadable picture is reported once and then drawn as nothing.
//
// Which sizes are made, kept and dropped is the drawing plan's rule (platform/render/
// raster_book.h), the same as the page's: a new size is rasterised once it has been asked for on
// two frames in a row; until then the nearest raster already made is drawn scaled.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/device/asset_paths.h"
#include "platform/render/raster_book.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_picture_queue.h"

namespace engine {

class PictureCache {
  public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    PictureCache(SDL_Renderer* renderer, AssetPaths assets, OnceLog& log);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // A texture for `picture` drawn at width x height output pixels; nullptr when the picture
    // cannot be shown. Draw it at once: the next call may move or free it.
    const Raster* find(const std::string& picture, int width, int height);

    // Rasterises, on several threads at once, the pictures of `wanted` that find() would
    // rasterise now, so that a new scene's first frame does not make its pictures one after
    // another. find() then only uploads them.
    void prepare(const std::vector<RasterKey>& wanted);
    // Starts rasterising `wanted` on the cache's threads while the game goes on: the pictures a
    // coming scene will show. find() then takes them as they are; what is not made by the time
    // it is needed is made then. Forgotten at the next dropUnused().
    void prefetch(const std::vector<RasterKey>& wanted);
    // Waits until every picture asked for by prefetch() is made (tests and benchmarks).
    void finishPrefetching();
    // Rasterise every new size at once (screenshots, where speed matters less than exactness).
    void setExact(bool exact) { exact_ = exact; }
    // Closes the frame: rasters unused for a while are freed.
    void endFrame();
    // Frees every raster not drawn in the last frame (a new scene has been drawn once: what
    // the old scene showed is not coming back soon).
    void dropUnused();
    // Drops every texture, e.g. when the renderer lost them.
    void clear();
    std::size_t rasterCount() const;

  private:
    struct Source {
        enum class Kind { Svg, Bitmap, Broken };
        Kind kind = Kind::Broken;
        std::string path;
        std::string svg;  // kept in memory so that a new size needs no disk read
        Raster bitmap;    // a PNG's one texture, at its own size
        std::uint64_t bitmapUsed = 0;
    };

    Source& source(const std::string& picture);
    const Raster* rasterise(const std::string& picture, Source& s, int id, int width, int height);
    const Raster* loadBitmap(const std::string& picture, Source& s);
    SDL_Texture* upload(SDL_Surface* surface);
    // Frees the textures of the rasters the book let go.
    void releaseDropped();
    PictureQueue& queue();

    SDL_Renderer* renderer_;
    AssetPaths assets_;
    OnceLog& log_;
    std::unordered_map<std::string, Source> sources_;
    RasterBook book_;
    std::unordered_map<int, Raster> textures_;  // by the book's raster id
    std::uint64_t frame_ = 1;
    bool exact_ = false;
    // Made when there are first pictures to share out; declared last so that it stops before
    // the sources it reads go.
    std::unique_ptr<PictureQueue> queue_;
};

}  // namespace engine
