/*
 * Packs each frame into flat buffers for the page: integer operations that make, drop and read
 * rasters, one fixed-size float record for each command, and a header followed by the damaged
 * regions. The object is itself the raster source of its planner, so planning calls back into
 * picture() and text(), which find rasters or order new ones. Strings travel as numbers, and each
 * new one is listed once in fresh_. Planning a frame clears or refills these buffers, so their
 * contents have to be taken before the next plan.
 */
#include "platform/render/page_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/render/placement.h"
#include "platform/render/text_layout.h"

namespace engine {

namespace {

// Here `at` is the index of the record's first float, so field f of command i lies at i times
// kRecordFields plus f.
void put(std::vector<float>& out, std::size_t at, page::Field f, float value) {
    out[at + static_cast<std::size_t>(f)] = value;
}

void putHeader(std::vector<float>& out, page::HeaderField f, float value) {
    out[static_cast<std::size_t>(f)] = value;
}

}  // namespace

int PageFrame::stringId(const std::string& s) {
    if (auto found = strings_.find(s); found != strings_.end()) return found->second;
    // Numbers follow the size of the table: the first string gets 0, and with five known the next
    // gets 5. They start again only when plan() empties the table.
    const int id = static_cast<int>(strings_.size());
    strings_.emplace(s, id);
    fresh_.emplace_back(id, s);
    return id;
}

void PageFrame::rasterMissing(int id) {
    // The raster's id is traced back to its picture, so the picture is then refused at every size,
    // not just the one that failed. An id no longer in the map is ignored.
    if (const auto found = rasterPictures_.find(id); found != rasterPictures_.end())
        missing_.insert(found->second);
}

RasterSource::Found PageFrame::picture(const DrawCommand& c, const RasterSize& size) {
    // The empty result has id -1, for which the planner draws a sparkle in place of a particle and
    // nothing in place of an image.
    if (c.picture.empty() || missing_.contains(c.picture)) return {};
    const RasterBook::Raster r = rasters_.find(c.picture, size.width, size.height);
    return {r.id, r.width, r.height};
}

RasterSource::Found PageFrame::text(const TextRequest& request) {
    const Text* t = text(request, page::Op::MakeText);
    if (!t) return {};
    return {t->id, t->width, t->height};
}

const PageFrame::Text* PageFrame::text(const TextRequest& request, page::Op make) {
    if (request.text.empty() || request.pixelSize <= 0) return nullptr;
    const int px = request.pixelSize;
    const TextFace& face = request.face;
    const TextAlign align = request.align;
    TextKey key{request.text, px, request.wrapWidth, request.boxHeight, align, face.font};
    if (auto found = texts_.find(key); found != texts_.end()) {
        // Marking the use here is what keeps a text that is still shown from being dropped in
        // endFrame().
        found->second.lastUsed = frame_;
        return &found->second;
    }
    const TextMeasures measures{
        [&](const std::string& line, int size) { return measure_.lineWidth(line, size, face); },
        [&](int size) { return measure_.lineHeight(size, face); },
        [&](const std::string& line, int size) { return measure_.lineShift(line, size, face); },
        [&](int size) { return measure_.ascent(size, face); }};
    const LaidOutText laid =
        layOutText(request.text, px, std::get<2>(key), std::get<3>(key), align, measures);
    Text t;
    t.id = nextTextId_++;
    t.width = laid.width;
    t.height = laid.height;
    t.lastUsed = frame_;
    // The sixth number is the line count, which tells how many groups of three follow: two lines
    // make 8 + 6 = 14 numbers. The em size sent is the one the layout reports, not the one
    // requested.
    ops_.insert(ops_.end(), {static_cast<int>(make), t.id, t.width, t.height, laid.pixelSize,
                             static_cast<int>(laid.lines.size()), stringId(std::string(face.font)),
                             face.rightToLeft ? 1 : 0});
    for (const TextLine& line : laid.lines)
        ops_.insert(ops_.end(), {stringId(line.text), line.x, line.baseline});
    // The key is moved only now, because the layout above still reads the wrap width and box
    // height from it.
    return &texts_.emplace(std::move(key), t).first->second;
}

void PageFrame::expect(const std::vector<PictureUse>& pictures) {
    expected_ = pictures;
}

void PageFrame::expectTexts(const std::vector<DrawCommand>& texts) {
    expectedTexts_ = texts;
}

void PageFrame::fontsChanged() {
    // The drops wait in a queue and go out at the end of the next planned frame.
    for (const auto& [key, t] : texts_) textDrops_.push_back(t.id);
    texts_.clear();
    // The tracker compares a raster's kind and size, not its id, so a text laid out again at the
    // same size would pass for unchanged unless the next frame is drawn whole.
    planner_.forget();
}

void PageFrame::readAhead(const std::vector<std::string>& pictures) {
    toRead_.insert(toRead_.end(), pictures.begin(), pictures.end());
}

void PageFrame::readInPauses(const std::vector<std::string>& pictures) {
    toReadInPauses_.insert(toReadInPauses_.end(), pictures.begin(), pictures.end());
}

void PageFrame::plan(const DrawList& frame, int outputWidth, int outputHeight,
                     const Insets& insets) {
    fresh_.clear();
    ops_.clear();
    // Checked before the frame numbers any string, so all its operations use one table. The entry
    // with id -1 stands ahead of those that give out numbers from 0 again.
    if (strings_.size() + frame.commands.size() * 2 > kMaxStrings) {
        strings_.clear();
        fresh_.emplace_back(-1, std::string());
    }
    language_ = frame.language;
    const Viewport before = viewport_;
    viewport_ =
        Viewport::fit(outputWidth, outputHeight, frame.canvasWidth, frame.canvasHeight, insets);
    // Rasters are made for one output size; another size starts them again.
    if (!(before == viewport_)) rasters_.clear();
    // Sizes depend on the new viewport, and a change of viewport clears the raster book, so
    // expected pictures are entered only after both.
    for (const PictureUse& p : expected_)
        if (const RasterSize size = rasterSizeFor(p, viewport_); !size.empty())
            rasters_.expect(p.picture, size.width, size.height);
    expected_.clear();
    // Done before planning, so a text the frame also draws is found ready and not made twice.
    for (const DrawCommand& c : expectedTexts_)
        text(textRequest(c, viewport_, language_), page::Op::MakeTextAhead);
    expectedTexts_.clear();

    const Viewport& v = viewport_;
    // This call runs picture() and text(), so operations for new texts are added here, ahead of
    // the picture operations that endFrame() writes.
    const FramePlan& plan = planner_.plan(frame, v, *this);
    records_.assign(frame.commands.size() * page::kRecordFields, 0.0f);
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const DrawStep& s = plan.steps[i];
        // The record stays all zeros, which keeps the later records at their places.
        if (s.from == DrawStep::From::Nothing) continue;
        const std::size_t at = i * page::kRecordFields;
        const Placement& p = s.placement;
        const PixelRect& reached = s.reach;
        page::Kind kind = page::Kind::Rect;
        if (s.from == DrawStep::From::Text) kind = page::Kind::Text;
        if (s.from == DrawStep::From::Picture) kind = page::Kind::Picture;
        if (s.from == DrawStep::From::Sparkle) kind = page::Kind::Sparkle;
        if (kind == page::Kind::Picture || kind == page::Kind::Text)
            put(records_, at, page::Field::raster, static_cast<float>(s.raster));
        // A rectangle leaves this flag at 0 even when coloured; its colour goes out in the fields
        // below.
        if (kind != page::Kind::Rect)
            put(records_, at, page::Field::tinted, s.tinted() ? 1.0f : 0.0f);
        put(records_, at, page::Field::kind, static_cast<float>(kind));
        put(records_, at, page::Field::x, p.x);
        put(records_, at, page::Field::y, p.y);
        put(records_, at, page::Field::width, p.width);
        put(records_, at, page::Field::height, p.height);
        put(records_, at, page::Field::pivotX, p.pivotX);
        put(records_, at, page::Field::pivotY, p.pivotY);
        // An angle that does not count as turned is sent as exactly 0.
        put(records_, at, page::Field::rotation, turned(p.rotationDeg) ? p.rotationDeg : 0.0f);
        put(records_, at, page::Field::mirrorX, p.mirrorX ? 1.0f : 0.0f);
        put(records_, at, page::Field::mirrorY, p.mirrorY ? 1.0f : 0.0f);
        put(records_, at, page::Field::sourceX, static_cast<float>(p.sourceX));
        put(records_, at, page::Field::sourceWidth, static_cast<float>(p.sourceWidth));
        put(records_, at, page::Field::sourceHeight, static_cast<float>(p.sourceHeight));
        put(records_, at, page::Field::red, s.colour.r);
        put(records_, at, page::Field::green, s.colour.g);
        put(records_, at, page::Field::blue, s.colour.b);
        put(records_, at, page::Field::alpha, s.colour.a);
        put(records_, at, page::Field::reachX, static_cast<float>(reached.x));
        put(records_, at, page::Field::reachY, static_cast<float>(reached.y));
        put(records_, at, page::Field::reachWidth, static_cast<float>(reached.w));
        put(records_, at, page::Field::reachHeight, static_cast<float>(reached.h));
        put(records_, at, page::Field::band, s.band ? 1.0f : 0.0f);
    }
    lastDamage_ = plan.damage;

    // Each region adds four floats after the fixed fields, as x, y, width and height: three
    // regions add 12. A whole redraw has none.
    header_.assign(page::kHeaderFields + 4 * lastDamage_.regions.size(), 0.0f);
    const Rgba8 bars = plan.bars, back = plan.background;
    const PixelRect canvas = v.canvasRect();
    using H = page::HeaderField;
    putHeader(header_, H::outputWidth, static_cast<float>(v.outputWidth));
    putHeader(header_, H::outputHeight, static_cast<float>(v.outputHeight));
    putHeader(header_, H::full, lastDamage_.full ? 1.0f : 0.0f);
    putHeader(header_, H::barRed, bars.r);
    putHeader(header_, H::barGreen, bars.g);
    putHeader(header_, H::barBlue, bars.b);
    putHeader(header_, H::backRed, back.r);
    putHeader(header_, H::backGreen, back.g);
    putHeader(header_, H::backBlue, back.b);
    putHeader(header_, H::canvasX, static_cast<float>(canvas.x));
    putHeader(header_, H::canvasY, static_cast<float>(canvas.y));
    putHeader(header_, H::canvasWidth, static_cast<float>(canvas.w));
    putHeader(header_, H::canvasHeight, static_cast<float>(canvas.h));
    putHeader(header_, H::scale, v.scale);
    putHeader(header_, H::offsetX, v.offsetX);
    putHeader(header_, H::offsetY, v.offsetY);
    putHeader(header_, H::regions, static_cast<float>(lastDamage_.regions.size()));
    std::size_t at = page::kHeaderFields;
    for (const PixelRect& r : lastDamage_.regions) {
        header_[at++] = static_cast<float>(r.x);
        header_[at++] = static_cast<float>(r.y);
        header_[at++] = static_cast<float>(r.w);
        header_[at++] = static_cast<float>(r.h);
    }
    endFrame();
}

void PageFrame::writeRasterOps() {
    for (const RasterBook::Make& m : rasters_.takeMakes()) {
        // Remembered so that rasterMissing() can find the picture from the id; the entry goes when
        // the raster is dropped.
        rasterPictures_[m.id] = m.picture;
        ops_.insert(ops_.end(),
                    {static_cast<int>(m.ahead ? page::Op::MakeAhead : page::Op::MakePicture), m.id,
                     stringId(m.picture), m.width, m.height});
    }
    for (int id : rasters_.takeDrops()) {
        rasterPictures_.erase(id);
        ops_.insert(ops_.end(), {static_cast<int>(page::Op::DropPicture), id});
    }
    for (int id : textDrops_) ops_.insert(ops_.end(), {static_cast<int>(page::Op::DropText), id});
    textDrops_.clear();
    for (const std::string& picture : toRead_)
        ops_.insert(ops_.end(), {static_cast<int>(page::Op::ReadPicture), stringId(picture)});
    readAheadSent_ = readAheadSent_ || !toRead_.empty();
    toRead_.clear();
    // Written after this frame's ReadPicture entries, so it follows them all, and readAheadSent_
    // starts again from false.
    if (readLater_) {
        ops_.push_back(static_cast<int>(page::Op::ReadLater));
        readLater_ = readAheadSent_ = false;
    }
    for (const std::string& picture : toReadInPauses_)
        ops_.insert(ops_.end(), {static_cast<int>(page::Op::ReadInPause), stringId(picture)});
    toReadInPauses_.clear();
}

void PageFrame::endFrame() {
    // Drops first made known after this frame's draws, so a raster dropped at the frame's end
    // is still there while the frame is drawn: the page applies makes, draws, then drops.
    rasters_.endFrame();
    // If kKeepTextFrames were 10, a text last used in frame 5 would stay through frame 15 and be
    // dropped at the end of frame 16.
    std::erase_if(texts_, [&](const auto& item) {
        if (item.second.lastUsed + kKeepTextFrames >= frame_) return false;
        textDrops_.push_back(item.second.id);
        return true;
    });
    // Counted up only after the test above, which needs the number that this frame's texts were
    // marked with.
    ++frame_;
    // Comes last so that the texts just dropped are included in this frame's operations.
    writeRasterOps();
}

}  // namespace engine
