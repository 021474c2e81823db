#pragma once
// Draws a DrawList on the page's <canvas> through the page's jmCanvas script. A frame crosses
// into JavaScript in one call, as a flat array of numbers in wasm memory; the pictures and
// texts it names travel once each, as numbered strings the script keeps.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/draw_list.h"

namespace engine {

class WebCanvas {
  public:
    // Numbers per draw command in the array handed to the script; canvas.js reads the same.
    static constexpr std::size_t kFields = 15;

    void draw(const DrawList& frame);
    // A new scene has been presented once: rasters only the old scene used can go.
    void sceneChanged();

    // The array for one frame, filled as draw() hands it over; strings new to the script are
    // appended to `fresh` (id, text). Public so that the packing can be checked off the page.
    void pack(const DrawList& frame, std::vector<std::pair<int, std::string>>& fresh);
    const std::vector<float>& packed() const { return packed_; }

  private:
    int idOf(const std::string& text, std::vector<std::pair<int, std::string>>& fresh);

    std::unordered_map<std::string, int> ids_;
    std::vector<float> packed_;
    std::vector<std::pair<int, std::string>> fresh_;
};

}  // namespace engine
