/*
 * Packs each draw command into a fixed run of floats, with its picture or text replaced by a
 * number, and passes the frame to the page's script. pack() fills the array and lists the strings
 * not sent before; draw() sends those first, so every number is known to the script before the
 * array uses it. Both sides' string tables must be emptied together, which an id of -1 in the list
 * signals. Without Emscripten only the packing happens.
 */
#include "platform/backend/web/web_canvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Texts that change all the time (a counter, say) would make the string table grow without
// end; past this many it starts again, on both sides.
constexpr std::size_t kMaxStrings = 4096;

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, jm_canvas_intern, (int id, const char* text), {
    jmCanvas.intern(id, UTF8ToString(text));
});
EM_JS(void, jm_canvas_forget_strings, (), {
    jmCanvas.forgetStrings();
});
// The pointer is a byte address while HEAPF32 is indexed in four-byte floats, hence the shift:
// address 4096 is index 1024. count is in commands, not floats.
EM_JS(void, jm_canvas_draw, (const float* data, int count, float canvasWidth, float canvasHeight,
                             float clearR, float clearG, float clearB), {
    jmCanvas.draw(HEAPF32, data >> 2, count, canvasWidth, canvasHeight, clearR, clearG, clearB);
});
EM_JS(void, jm_canvas_scene_changed, (), {
    jmCanvas.sceneChanged();
});
// clang-format on
#endif

float kindNumber(DrawCommand::Kind kind) {
    switch (kind) {
        case DrawCommand::Kind::Image:
            return 0;
        case DrawCommand::Kind::Text:
            return 1;
        case DrawCommand::Kind::Particle:
            return 2;
        case DrawCommand::Kind::Rect:
            return 3;
    }
    return 0;
}

float alignNumber(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            return 1;
        case TextAlign::Right:
            return 2;
    }
    return 1;
}

}  // namespace

// The table's size before insertion is the new id, so ids run 0, 1, 2 without gaps until a reset.
// Pictures and texts share one numbering.
int WebCanvas::idOf(const std::string& text, std::vector<std::pair<int, std::string>>& fresh) {
    if (text.empty()) return -1;
    auto found = ids_.find(text);
    if (found != ids_.end()) return found->second;
    const int id = static_cast<int>(ids_.size());
    ids_.emplace(text, id);
    fresh.emplace_back(id, text);
    return id;
}

void WebCanvas::pack(const DrawList& frame, std::vector<std::pair<int, std::string>>& fresh) {
    // Ids are only handed out within one frame after a reset, so the script never holds a
    // number that means something else now.
    if (ids_.size() + frame.commands.size() * 2 > kMaxStrings) {
        // Tested before any id of this frame is given out, allowing two new strings per command:
        // 4000 known strings and 50 commands make 4100, over 4096, so the table is emptied first.
        // The -1 entry must precede the new strings, or the script would forget them too.
        ids_.clear();
        fresh.emplace_back(-1, std::string());
    }
    packed_.resize(frame.commands.size() * kFields);
    float* out = packed_.data();
    for (const DrawCommand& c : frame.commands) {
        const bool textual = c.kind == DrawCommand::Kind::Text;
        out[0] = kindNumber(c.kind);
        out[1] = c.centerX;
        out[2] = c.centerY;
        out[3] = c.width;
        out[4] = c.height;
        out[5] = c.rotationDeg;
        out[6] = c.color.r;
        out[7] = c.color.g;
        out[8] = c.color.b;
        out[9] = c.color.a;
        out[10] = c.fill;
        out[11] = c.fontSize;
        out[12] = alignNumber(c.align);
        // A command that draws nothing asks for no string.
        const bool shown = c.color.a > 0;
        out[13] = static_cast<float>(shown && !textual ? idOf(c.picture, fresh) : -1);
        out[14] = static_cast<float>(shown && textual ? idOf(c.text, fresh) : -1);
        out += kFields;
    }
}

void WebCanvas::draw(const DrawList& frame) {
    fresh_.clear();
    pack(frame, fresh_);
#ifdef __EMSCRIPTEN__
    for (const auto& [id, text] : fresh_) {
        if (id < 0)
            jm_canvas_forget_strings();
        else
            jm_canvas_intern(id, text.c_str());
    }
    // The script gets a pointer into packed_, whose memory may move at the next resize, so it is
    // good for this call only.
    jm_canvas_draw(packed_.data(), static_cast<int>(frame.commands.size()), frame.canvasWidth,
                   frame.canvasHeight, frame.clear.r, frame.clear.g, frame.clear.b);
#endif
}

void WebCanvas::sceneChanged() {
#ifdef __EMSCRIPTEN__
    jm_canvas_scene_changed();
#endif
}

}  // namespace engine
