// Any bytes as a script: reading it accepts it or names the line that is wrong, and a script
// that was accepted runs on an empty scene without a crash or a wait that grows memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script/script_driver.h"
#include "platform/input/pointer_router.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptLine> lines;
    std::string error;
    if (!app::ScriptDriver::parse(text, "fuzz.script", lines, error)) {
        if (error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
        return 0;
    }
    fuzz::FuzzWorld w;
    app::ScriptDriver driver(std::move(lines), "fuzz.script");
    // Waits may be a day long; a few thousand frames show how the script begins to run.
    for (int frame = 0; frame < 2000 && driver.state() == app::Driver::State::Running; ++frame)
        engine::stepWithPointer(w.world, 1.0 / 60.0, driver.nextFrame(w.world));
    return 0;
}
