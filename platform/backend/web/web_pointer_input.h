#pragma once
// The game's single pointer on the page: finger, pen and mouse, gathered by the page's jmInput
// script from Pointer Events and mapped through the letterbox into canvas pixels there.
#include <vector>

#include "platform/backend/backend.h"

namespace engine {

class WebPointerInput {
  public:
    // Appends the pointer events since the last call, oldest first.
    void take(std::vector<PointerEvent>& out);

  private:
    std::vector<float> buffer_;
};

}  // namespace engine
