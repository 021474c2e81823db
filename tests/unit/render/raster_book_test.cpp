// Which rasters the page makes and drops: a picture's first size at once, a new size once it
// holds for two frames, four sizes at most, unseen ones after a while, made-ahead ones found
// and kept while forecasts name them.
#include "platform/render/raster_book.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::RasterBook;

bool dropped(const std::vector<int>& drops, int id) {
    return std::find(drops.begin(), drops.end(), id) != drops.end();
}

TEST(RasterBook, ANewSizeIsMadeOnceItHoldsForTwoFrames) {
    RasterBook book;
    const auto first = book.find("a.svg", 100, 50);
    ASSERT_EQ(book.takeMakes().size(), 1u) << "a picture's first size is made at once";
    book.endFrame();
    // A pulsing size is drawn from the nearest raster made...
    const auto pulse = book.find("a.svg", 110, 55);
    EXPECT_EQ(pulse.id, first.id);
    EXPECT_TRUE(book.takeMakes().empty());
    book.endFrame();
    // ...until it is asked for again on the next frame.
    const auto held = book.find("a.svg", 110, 55);
    EXPECT_NE(held.id, first.id);
    EXPECT_EQ(held.width, 110);
    const auto makes = book.takeMakes();
    ASSERT_EQ(makes.size(), 1u);
    EXPECT_EQ(makes[0].picture, "a.svg");
    EXPECT_FALSE(makes[0].ahead);
}

TEST(RasterBook, TheNearestRasterPrefersScalingDown) {
    RasterBook book;
    for (int side : {40, 100}) {
        book.find("a.svg", side, side);
        book.endFrame();
        book.find("a.svg", side, side);
        book.endFrame();
    }
    // By area 60 is nearer 40 (a ratio of 0.44) than 100 (2.78), but blurring up counts half
    // as much again as sharpening down.
    EXPECT_EQ(book.find("a.svg", 60, 60).width, 100);
}

TEST(RasterBook, APictureKeepsFourSizesAndUnseenRastersGo) {
    RasterBook book;
    std::vector<int> ids;
    for (int side = 10; side <= 50; side += 10) {
        ids.push_back(book.find("a.svg", side, side).id);
        book.endFrame();
        ids.back() = book.find("a.svg", side, side).id;
        book.endFrame();
    }
    EXPECT_EQ(book.rasterCount(), 4u);
    EXPECT_TRUE(dropped(book.takeDrops(), ids.front())) << "the oldest size made way";
    for (std::uint64_t i = 0; i <= RasterBook::kKeepFrames; ++i) book.endFrame();
    EXPECT_EQ(book.rasterCount(), 0u);
    EXPECT_EQ(book.takeDrops().size(), 4u);
}

TEST(RasterBook, RastersMadeAheadAreFoundAndKeptWhileForecastsNameThem) {
    RasterBook book;
    book.expect("next.svg", 200, 100);
    book.expect("hidden.svg", 50, 50);
    book.expect("overlay.svg", 80, 80);
    auto makes = book.takeMakes();
    ASSERT_EQ(makes.size(), 3u);
    EXPECT_TRUE(makes[0].ahead && makes[1].ahead && makes[2].ahead);
    for (std::uint64_t i = 0; i <= RasterBook::kKeepFrames + 1; ++i) book.endFrame();
    EXPECT_EQ(book.rasterCount(), 3u) << "kept for the coming scene however long it takes";
    // The coming scene shows one of them: found, nothing new to make.
    EXPECT_EQ(book.find("next.svg", 200, 100).id, makes[0].id);
    EXPECT_TRUE(book.takeMakes().empty());
    book.endFrame();
    book.dropUnused();
    EXPECT_TRUE(book.takeDrops().empty()) << "rasters made ahead but not shown wait a while";
    // The next forecast names the overlay again: the raster made stays, none is made anew.
    book.expect("overlay.svg", 80, 80);
    EXPECT_TRUE(book.takeMakes().empty());
    for (std::uint64_t i = 0; i <= RasterBook::kKeepFrames + 1; ++i) book.endFrame();
    const auto drops = book.takeDrops();
    EXPECT_TRUE(dropped(drops, makes[1].id)) << "named by no forecast and never shown";
    EXPECT_FALSE(dropped(drops, makes[2].id));
    EXPECT_EQ(book.find("overlay.svg", 80, 80).id, makes[2].id);
}

}  // namespace
