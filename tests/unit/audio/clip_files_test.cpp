// Where a clip's file is found and how long its header says it plays, on a real Ogg Vorbis file
// of the build and on damaged copies of it.
#include "platform/audio/clip_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(JM_BUILD_ASSET_DIR) / "sounds";

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ClipFilesTest : public ::testing::Test {
  protected:
    ClipFilesTest()
        : root_(fs::temp_directory_path() / ("jm-clip-files-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "sounds");
    }
    ~ClipFilesTest() override { fs::remove_all(root_); }
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(root_ / name, std::ios::binary) << bytes;
        return root_ / name;
    }
    fs::path root_;
};

TEST_F(ClipFilesTest, AWavNameFindsItsOggTwinOnlyWhenTheWavIsMissing) {
    write("sounds/both.wav", "w");
    write("sounds/both.ogg", "o");
    write("sounds/only.ogg", "o");
    write("sounds/plain.mp3", "m");
    const AssetPaths assets({root_});
    EXPECT_EQ(resolveClip(assets, "sounds/both.wav"), root_ / "sounds/both.wav");
    EXPECT_EQ(resolveClip(assets, "sounds/only.wav"), root_ / "sounds/only.ogg");
    EXPECT_EQ(resolveClip(assets, "sounds/plain.mp3"), root_ / "sounds/plain.mp3");
    EXPECT_EQ(resolveClip(assets, "sounds/none.wav"), std::nullopt);
    EXPECT_EQ(resolveClip(assets, "sounds/plain.ogg"), std::nullopt) << "only WAV names have twins";
}

TEST_F(ClipFilesTest, AnOggSaysTheWavsLengthAndADamagedOneNoMoreThanItHolds) {
    const std::string ogg = bytesOf(kSounds / "youdidit.ogg");
    ASSERT_GT(ogg.size(), 2000u) << "build the sounds first";
    const auto wavSeconds = clipFileSeconds(kSounds / "youdidit.wav");
    ASSERT_TRUE(wavSeconds);
    EXPECT_EQ(clipFileSeconds(write("whole.ogg", ogg)), wavSeconds);

    // Cut short, or with its last page's checksum broken, the file says where its last intact
    // page ends: what a decoder would still play.
    std::string flipped = ogg;
    flipped[ogg.rfind("OggS") + 30] ^= 0x55;
    for (const auto& [name, bytes] :
         {std::pair{"cut.ogg", ogg.substr(0, ogg.size() - 100)}, {"flipped.ogg", flipped}}) {
        SCOPED_TRACE(name);
        const auto seconds = clipFileSeconds(write(name, bytes));
        ASSERT_TRUE(seconds);
        EXPECT_LT(*seconds, *wavSeconds);
        EXPECT_GT(*seconds, 0);
    }

    // Only its headers: no sound at all.
    EXPECT_EQ(clipFileSeconds(write("head.ogg", ogg.substr(0, ogg.find("OggS", 60) + 1))), 0.0);
    // Not an Ogg Vorbis file: no length, and the game counts the clip as 1 s.
    for (const auto& [name, bytes] : {std::pair{"text.ogg", std::string("OggS, or so it says")},
                                      {"riff.ogg", std::string("RIFF")},
                                      {"empty.ogg", std::string()}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clipFileSeconds(write(name, bytes)), std::nullopt);
    }
}

}  // namespace
}  // namespace engine
