// The site's pictures no forecast names come to the page in the game's order, each once, from the
// list the build puts beside the scenes; a line naming no picture is skipped and said where.
#include "app/runner/site_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path freshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("jm-site-pictures-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(SitePictures, ByNameEachOnceAndABadLineIsSaid) {
    const auto dir = freshDir("list");
    std::ofstream(dir / "pictures.list") << "pictures/selection/table.svg\n"
                                            "pictures/answer_tick.svg\n"
                                            "\n"
                                            "sounds/pop.wav\n"
                                            "pictures/answer_tick.svg\n"
                                            "pictures/fruit/cutting_board.svg";
    std::vector<std::string> warnings;
    const auto pictures = app::sitePictures(engine::AssetPaths({dir}), warnings);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(pictures, (std::vector<std::string>{"pictures/answer_tick.svg",
                                                  "pictures/fruit/cutting_board.svg",
                                                  "pictures/selection/table.svg"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("pictures.list:4: not a picture: 'sounds/pop.wav'"),
              std::string::npos)
        << warnings[0];
}

TEST(SitePictures, NoListNamesNone) {
    const auto dir = freshDir("none");
    std::vector<std::string> warnings;
    EXPECT_TRUE(app::sitePictures(engine::AssetPaths({dir}), warnings).empty());
    EXPECT_TRUE(warnings.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
