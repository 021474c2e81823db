/*
 * Builds the draw commands the grown-ups' cards are made of. Each call appends one to the end of
 * the list, so the order of calls matters: Corner::draw dims first, then adds the card, then its
 * rows.
 */
#include "game/trust/card_drawing.h"

#include "platform/i18n/catalogue.h"

namespace game::trust::card {

bool mirrored() {
    return engine::shownRightToLeft();
}

void dimScreen(engine::DrawList& list) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Rect;
    // Positions are centres, so half the canvas each way covers it whole.
    c.centerX = list.canvasWidth / 2, c.centerY = list.canvasHeight / 2;
    c.width = list.canvasWidth, c.height = list.canvasHeight;
    c.color = {0.12f, 0.07f, 0.04f, 0.6f};
    list.commands.push_back(std::move(c));
}

// A negative w is passed on unchanged: Corner::draw uses one to mirror its switches.
void picture(engine::DrawList& list, float x, float y, float w, float h, const char* file) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Image;
    c.centerX = x, c.centerY = y, c.width = w, c.height = h;
    c.picture = file;
    list.commands.push_back(std::move(c));
}

void words(engine::DrawList& list, float x, float y, float w, float h, const std::string& text,
           float size, engine::TextAlign align, engine::Color colour) {
    engine::DrawCommand c;
    c.kind = engine::DrawCommand::Kind::Text;
    c.centerX = x, c.centerY = y, c.width = w, c.height = h;
    c.text = text;
    c.fontSize = size;
    c.color = colour;
    c.align = align;
    list.commands.push_back(std::move(c));
}

}  // namespace game::trust::card
