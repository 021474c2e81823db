/*
 * Finds by trial which choice the stage turns on: it varies one dimension of the current choices
 * at a time, asks nextMove about each value and collects the distinct moves. The first dimension
 * that yields more than one move is returned; if none does, the result is the single move for the
 * current choices.
 */
#include "game/guide/offered_choices.h"

#include <functional>

#include "game/state/fruits.h"

namespace game::guide {

namespace {

bool sameMove(const Move& a, const Move& b) {
    return a.gesture == b.gesture && a.item == b.item && a.target == b.target;
}

struct Dimension {
    const char* name;
    std::vector<std::function<void(Choices&)>> values;
};

std::vector<Dimension> dimensions() {
    std::vector<Dimension> out;
    Dimension fruit{"fruit", {}};
    for (std::string_view f : kFruits)
        fruit.values.push_back([f](Choices& c) { c.fruit = std::string(f); });
    out.push_back(std::move(fruit));
    auto numbered = [](const char* name, int count, int Choices::*field) {
        Dimension d{name, {}};
        for (int i = 1; i <= count; ++i)
            d.values.push_back([i, field](Choices& c) { c.*field = i; });
        return d;
    };
    out.push_back(numbered("blender", 3, &Choices::blender));
    out.push_back(numbered("glass", 4, &Choices::glass));
    Dimension topping{"topping", {}};
    for (const char* kind : {"biscuit", "cream"})
        for (int i = 1; i <= 5; ++i)
            topping.values.push_back([t = kind + std::to_string(i)](Choices& c) { c.topping = t; });
    out.push_back(std::move(topping));
    out.push_back(numbered("straw", 5, &Choices::straw));
    return out;
}

}  // namespace

std::vector<Offer> offeredChoices(const engine::World& world, const Choices& current) {
    Stage stage = nextMove(world, current);
    if (!stage.move) return {};
    for (const Dimension& d : dimensions()) {
        std::vector<Offer> offers;
        for (const auto& set : d.values) {
            // Starts from the current choices again for each value, so only this dimension differs
            // and the offer keeps the rest.
            Choices c = current;
            set(c);
            Stage s = nextMove(world, c);
            if (!s.move) continue;
            bool known = false;
            for (const Offer& o : offers) known = known || sameMove(o.move, *s.move);
            // Values that lead to the same move share one offer, which keeps the choices of the
            // first of them.
            if (!known) offers.push_back({std::move(*s.move), c, d.name});
        }
        if (offers.size() > 1) return offers;
    }
    return {{std::move(*stage.move), current, ""}};
}

}  // namespace game::guide
