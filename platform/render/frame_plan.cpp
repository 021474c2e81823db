/*
 * Turns each command of a frame into a step that says what to draw it from, where and in which
 * colour, then has the damage tracker compare the result with the last frame. Steps and planned
 * entries stay parallel to the commands, even for those that draw nothing. The plan is a member
 * that the next call refills, so the returned reference shows a frame only until then.
 */
#include "platform/render/frame_plan.h"

namespace engine {

bool DrawStep::tinted() const {
    return colour.r != 255 || colour.g != 255 || colour.b != 255;
}

bool drawnFromPicture(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Particle ||
           (c.kind == DrawCommand::Kind::Image && !c.picture.empty());
}

// The request refers to the command's text without copying it, so it must not outlive the command.
TextRequest textRequest(const DrawCommand& c, const Viewport& v, const std::string& language) {
    const TextFace face = faceOf(c, language);
    return {
        c.text, textPixels(c, v), textWrapWidth(c, v), textBoxHeight(c, v), alignmentOf(c, face),
        face};
}

DrawStep FramePlanner::step(const DrawCommand& c, const Viewport& v, const std::string& language,
                            RasterSource& rasters) const {
    DrawStep s;
    s.colour = colourBytes(c.color);
    s.band = c.band;
    // An invisible command returns before any raster is asked for, and its step stays at Nothing.
    if (s.colour.a == 0) return s;
    if (c.kind != DrawCommand::Kind::Text && !drawnFromPicture(c)) {
        s.placement = placeRect(c, v);
        s.reach = rectReach(c, v);
        if (s.placement.sourceWidth > 0 && !s.reach.empty()) s.from = DrawStep::From::Rect;
        return s;
    }
    if (c.kind == DrawCommand::Kind::Text) {
        const TextRequest request = textRequest(c, v, language);
        const RasterSource::Found t = rasters.text(request);
        if (t.id < 0) return s;
        s.from = DrawStep::From::Text;
        s.raster = t.id;
        s.placement = placeText(c, v, t.width, t.height, request.align);
    } else {
        const RasterSize size = rasterSizeFor(c, v);
        if (size.empty()) return s;
        const RasterSource::Found r = rasters.picture(c, size);
        if (r.id >= 0) {
            s.from = DrawStep::From::Picture;
            s.raster = r.id;
            s.placement = placePicture(c, v, r.width, r.height);
        } else if (c.kind == DrawCommand::Kind::Particle) {
            // A sparkle is still worth showing when its picture is missing.
            s.from = DrawStep::From::Sparkle;
            s.placement = placePicture(c, v, kSparkleSide, kSparkleSide);
        }
    }
    s.reach = c.band ? bandReach(s.placement, v) : reach(s.placement, v);
    // The raster id may already be set here; it is `from` that tells whether the step draws.
    if (s.placement.sourceWidth <= 0 || s.reach.empty()) {
        s.from = DrawStep::From::Nothing;
        s.reach = {};
    }
    return s;
}

const FramePlan& FramePlanner::plan(const DrawList& frame, const Viewport& v,
                                    RasterSource& rasters) {
    plan_.viewport = v;
    plan_.background = colourBytes(frame.clear);
    plan_.bars = colourBytes(barColour(frame.clear));
    plan_.steps.clear();
    planned_.clear();
    for (const DrawCommand& c : frame.commands) {
        const DrawStep s = step(c, v, frame.language, rasters);
        PlannedCommand p;
        if (s.from != DrawStep::From::Nothing) {
            // A step that draws nothing keeps an empty reach and source 0, so a command that
            // vanishes damages only its old place. Otherwise the source holds `from` above bit 56,
            // the width from bit 28 and the height below: a picture of 100 by 50 gives 2, 100 and
            // 50 in those places.
            p.reach = s.reach;
            // What the step is drawn from beyond its command: a raster of another size, or the
            // sparkle in place of a picture, changes its pixels too.
            p.source = (static_cast<std::int64_t>(s.from) << 56) |
                       (static_cast<std::int64_t>(s.placement.sourceWidth) << 28) |
                       static_cast<std::int64_t>(s.placement.sourceHeight);
            p.drawnWhole = options_.resamplesClippedPart && !s.band &&
                           s.from != DrawStep::From::Rect && s.placement.scaled() &&
                           !turned(s.placement.rotationDeg);
        }
        plan_.steps.push_back(s);
        planned_.push_back(p);
    }
    // A default Damage is full, so without change tracking each frame is drawn whole.
    plan_.damage = options_.onlyChanges ? changes_.update(frame, v, planned_) : Damage{};
    return plan_;
}

}  // namespace engine
