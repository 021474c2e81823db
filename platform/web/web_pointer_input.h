#pragma once
// The game's single pointer on the page: finger, pen and mouse, gathered by the page's jmInput
// script from Pointer Events and mapped through the letterbox into canvas pixels there; and the
// few keys the game answers to, from the page's keydown and keyup.
#include <vector>

#include "platform/backend/backend.h"

namespace engine {

class WebPointerInput {
  public:
    // Appends the pointer events since the last call, oldest first.
    void take(std::vector<PointerEvent>& out);
    // Appends the game's keys pressed and released since the last call, oldest first.
    void takeKeys(std::vector<KeyEvent>& out);

  private:
    std::vector<float> buffer_;
    std::vector<int> keys_;
};

}  // namespace engine
