// The window is named in the language the run shows, as the launcher entry names the game: once
// the language's words are read, before the first frame, the window is asked to take its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/runner/runner.h"
#include "platform/backend/headless_backend.h"

namespace {

struct TitledWindow : engine::HeadlessBackend {
    using HeadlessBackend::HeadlessBackend;
    void setTitle(const std::string& title) override { titles->push_back(title); }
    std::vector<std::string>* titles = nullptr;
};

std::vector<std::string> titlesAskedFor(const std::string& language) {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-window-title-" + std::to_string(::getpid()) + ".json");
    app::PlatformSeams seams;
    std::vector<std::string> titles;
    seams.makeBackend = [&](const app::Options&, const engine::AssetPaths& assets, engine::Log&) {
        auto window = std::make_unique<TitledWindow>(assets);
        window->titles = &titles;
        return window;
    };
    app::AppRun run({"--headless", "--prefs", prefs.string(), "--lang", language},
                    app::gameConfig(), seams);
    EXPECT_FALSE(run.start()) << language;
    run.stop(0, {{"ev", "done"}, {"reason", "test over"}});
    std::filesystem::remove(prefs);
    return titles;
}

TEST(WindowTitle, IsTheGamesNameInTheLanguageChosen) {
    const struct {
        const char* language;
        const char* title;
    } cases[] = {{"en", "Juice Maker"}, {"de", "Saftmacher"}, {"ja", "ジュースやさん"}};
    for (const auto& c : cases)
        EXPECT_EQ(titlesAskedFor(c.language), std::vector<std::string>{c.title}) << c.language;
}

}  // namespace
