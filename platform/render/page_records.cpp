/*
 * Builds the JSON from which the page's script learns how to read a frame: the field names, the
 * numbers behind each kind and opcode, the sparkle's alpha values and a starting output size.
 * Field names come from the macro lists that also make the enums, so their order in the arrays
 * matches the indexes.
 */
#include "platform/render/page_records.h"

#include "platform/render/sparkle.h"
#include "platform/render/viewport.h"

namespace engine::page {

std::string layoutJson() {
    std::string json = "{\"record\":[";
    // Empty before the first entry and a comma after it; each new list or object has to reset it,
    // or its text would start with a comma.
    const char* sep = "";
#define JM_FIELD(name) json += sep + std::string("\"" #name "\""), sep = ",";
    JM_PAGE_RECORD_FIELDS(JM_FIELD)
    json += "],\"header\":[";
    sep = "";
    JM_PAGE_HEADER_FIELDS(JM_FIELD)
#undef JM_FIELD
    auto entry = [&](const char* name, auto value) {
        json += sep + std::string("\"") + name + "\":" + std::to_string(static_cast<int>(value));
        sep = ",";
    };
    json += "],\"kinds\":{";
    sep = "";
    // Kinds and ops are listed by hand, unlike the fields, so a new enumerator reaches the page
    // only once it has an entry here.
    entry("nothing", Kind::Nothing);
    entry("rect", Kind::Rect);
    entry("picture", Kind::Picture);
    entry("text", Kind::Text);
    entry("sparkle", Kind::Sparkle);
    json += "},\"ops\":{";
    sep = "";
    entry("makePicture", Op::MakePicture);
    entry("makeAhead", Op::MakeAhead);
    entry("makeText", Op::MakeText);
    entry("dropPicture", Op::DropPicture);
    entry("dropText", Op::DropText);
    entry("readPicture", Op::ReadPicture);
    entry("makeTextAhead", Op::MakeTextAhead);
    entry("readLater", Op::ReadLater);
    entry("readInPause", Op::ReadInPause);
    json += "},\"sparkle\":{\"side\":" + std::to_string(kSparkleSide) + ",\"alpha\":[";
    sep = "";
    for (const std::uint8_t a : sparkleAlpha()) {
        json += sep + std::to_string(a);
        sep = ",";
    }
    // The backing store a frame is planned for until the page's screen says otherwise.
    json += "]},\"output\":{";
    sep = "";
    const Viewport unsized;
    entry("width", unsized.outputWidth);
    entry("height", unsized.outputHeight);
    json += "}}";
    return json;
}

}  // namespace engine::page
