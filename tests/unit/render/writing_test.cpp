// Every language the game writes has the fonts its table names: the build cuts them, and a
// language whose font went missing would be drawn in a face without its letters.
#include "platform/render/writing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

TEST(Writing, EveryLanguagesFontsAreMadeByTheBuild) {
    std::set<std::string> codes;
    for (const engine::Writing& w : engine::writings()) {
        SCOPED_TRACE(std::string(w.language));
        EXPECT_TRUE(codes.insert(std::string(w.language)).second) << "named twice";
        for (const std::string_view font : {w.font, w.nameFont})
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(JM_BUILD_ASSET_DIR) /
                                                         std::string(font)))
                << font;
    }
    EXPECT_EQ(codes.size(), 24u);
    EXPECT_EQ(&engine::writingOf("xx"), &engine::writingOf("en")) << "unknown codes write English";
}

}  // namespace
