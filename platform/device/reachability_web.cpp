#include <emscripten.h>

#include "platform/device/reachability.h"

namespace engine {

namespace {

// Kept in a page global so that each question costs no more than reading a flag.
// clang-format off
EM_JS(void, jm_watch_online, (), {
    if (window.jmNetwork) return;
    window.jmNetwork = {online : navigator.onLine};
    window.addEventListener(
        "online", function() { window.jmNetwork.online = true; });
    window.addEventListener(
        "offline", function() { window.jmNetwork.online = false; });
});
// clang-format on

// clang-format off
EM_JS(int, jm_is_online, (), { return window.jmNetwork.online ? 1 : 0; });
// clang-format on

}  // namespace

PageReachability::PageReachability() {
    jm_watch_online();
}

bool PageReachability::online() {
    return jm_is_online() != 0;
}

}  // namespace engine
