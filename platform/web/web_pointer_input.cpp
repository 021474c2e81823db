#include "platform/web/web_pointer_input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, jm_input_pending, (), {
    return jmInput.pending();
});
// Copies up to `max` events as (type, x, y) triples; returns how many it copied.
EM_JS(int, jm_input_take, (float* out, int max), {
    return jmInput.take(HEAPF32, out >> 2, max);
});
// Copies up to `max` keys as (key, down, shift) triples; returns how many it copied.
EM_JS(int, jm_keys_pending, (), {
    return jmInput.keysPending();
});
EM_JS(int, jm_keys_take, (int* out, int max), {
    return jmInput.takeKeys(HEAP32, out >> 2, max);
});
// clang-format on
#endif

}  // namespace

void WebPointerInput::take(std::vector<PointerEvent>& out) {
#ifdef __EMSCRIPTEN__
    const int pending = jm_input_pending();
    if (pending <= 0) return;
    buffer_.resize(static_cast<std::size_t>(pending) * 3);
    const int taken = jm_input_take(buffer_.data(), pending);
    for (int i = 0; i < taken; ++i) {
        const float* e = buffer_.data() + i * 3;
        const auto type = e[0] == 0   ? PointerEvent::Type::Down
                          : e[0] == 1 ? PointerEvent::Type::Move
                                      : PointerEvent::Type::Up;
        out.push_back({type, e[1], e[2]});
    }
#else
    (void)out;
#endif
}

void WebPointerInput::takeKeys(std::vector<KeyEvent>& out) {
#ifdef __EMSCRIPTEN__
    const int pending = jm_keys_pending();
    if (pending <= 0) return;
    keys_.resize(static_cast<std::size_t>(pending) * 3);
    const int taken = jm_keys_take(keys_.data(), pending);
    for (int i = 0; i < taken; ++i) {
        const int* k = keys_.data() + i * 3;
        if (k[0] < 0 || k[0] > static_cast<int>(KeyEvent::Key::Down)) continue;
        out.push_back({static_cast<KeyEvent::Key>(k[0]), k[1] != 0, k[2] != 0});
    }
#else
    (void)out;
#endif
}

}  // namespace engine
