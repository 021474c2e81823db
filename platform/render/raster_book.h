#pragma once
// Which rasters of which pictures exist, for every home that rasterises pictures (the
// desktop's texture cache, the page's canvases): the command's raster, what to make now or
// ahead, and what to drop. A raster is named by a number the home keeps its pixels under.
//
// A size that changes every frame (a pulsing button) would mean a new raster every frame.
// Instead a new size earns its own raster once it is asked for on two frames in a row; until
// then the nearest raster already made is drawn scaled. Rasters unseen for a second and a half
// go, and a picture keeps four sizes at most.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RasterBook {
  public:
    static constexpr std::uint64_t kKeepFrames = 90;
    static constexpr std::size_t kSizesPerPicture = 4;
    static constexpr int kMaxSide = 8192;

    struct Raster {
        int id = -1;                // -1: the picture has no raster
        int width = 0, height = 0;  // as made (a home may make another size than asked)
        bool fresh = false;         // to be made now, by whoever asked
    };
    struct Make {
        int id = -1;
        std::string picture;
        int width = 0, height = 0;
        bool ahead = false;  // for a coming scene: make it when the home has time
    };

    // The raster to draw `picture` at width x height from (ids are never reused). `makeNow`
    // makes a new size at once instead of after two frames (screenshots, a raster made ahead).
    Raster find(const std::string& picture, int width, int height, bool makeNow = false);
    // The nearest raster already made, drawn scaled; id -1 when there is none.
    Raster nearest(const std::string& picture, int width, int height);
    bool has(const std::string& picture, int width, int height) const;
    bool hasAny(const std::string& picture) const;
    // The raster came out at another size than asked (a picture kept in its own shape).
    void madeAs(const std::string& picture, int id, int width, int height);
    // The raster could not be made after all.
    void discard(const std::string& picture, int id);
    // Makes these ahead of the frame that first shows them (or keeps the one made); kept
    // until the next dropUnused().
    void expect(const std::string& picture, int width, int height);
    // Closes the frame: rasters unused for a while go.
    void endFrame();
    // A new scene has been drawn once: rasters the last frame did not draw go, but those made
    // ahead count as unseen from now (kept a while for the next forecast to name again).
    void dropUnused();
    void clear();

    // What the home is to make and to drop since the last take.
    std::vector<Make> takeMakes();
    std::vector<int> takeDrops();
    std::size_t rasterCount() const;

  private:
    struct Entry {
        int askedWidth = 0, askedHeight = 0;
        Raster raster;
        std::uint64_t lastUsed = 0;
        bool expected = false;
    };
    struct Picture {
        std::vector<Entry> rasters;
        std::vector<std::pair<std::pair<int, int>, std::uint64_t>> misses;
    };

    Raster make(const std::string& name, Picture& p, int width, int height, bool ahead);
    bool askedLastFrame(Picture& p, int width, int height);
    void drop(Entry& e) { drops_.push_back(e.raster.id); }

    std::unordered_map<std::string, Picture> pictures_;
    std::vector<Make> makes_;
    std::vector<int> drops_;
    std::uint64_t frame_ = 1;
    int nextId_ = 0;
};

}  // namespace engine
