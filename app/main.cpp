// juicemaker: the game in a window, or headless for tests, robot play and benchmarks.
#include "app/game_app.h"

int main(int argc, char** argv) {
    return app::runApp(std::vector<std::string>(argv + 1, argv + argc), app::gameConfig());
}
