// The grown-ups' corner with more rows than one column holds, as choices are added: every row
// still fits the screen with a target a finger can hit, and each tap reaches its own row only.
#include "game/trust/corner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/trust/gate.h"
#include "game/trust/language_card.h"
#include "platform/i18n/catalogue.h"
#include "platform/i18n/languages.h"
#include "platform/scene/world.h"

namespace {

TEST(GrownUpsCorner, MoreRowsShareTheScreenAndEachTapReachesItsOwnRow) {
    for (std::size_t count : {4u, 7u, 8u, 9u, 12u}) {
        SCOPED_TRACE(count);
        std::vector<int> taps(count, 0);
        std::vector<game::trust::CornerRow> rows;
        for (std::size_t i = 0; i < count; ++i)
            rows.push_back({"Row " + std::to_string(i), [] { return true; },
                            [&taps, i] { ++taps[i]; }, "row" + std::to_string(i)});
        game::trust::Corner corner(std::move(rows));
        engine::World world(engine::Services{});
        corner.open(world);

        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vec2 at = corner.rowTarget(i);
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, 750);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, 1334);
            // Rows a finger can tell apart: no other row's target within a row's height.
            for (std::size_t j = 0; j < i; ++j) {
                const engine::Vec2 other = corner.rowTarget(j);
                EXPECT_TRUE(std::abs(at.x - other.x) > 150 || std::abs(at.y - other.y) >= 100)
                    << "rows " << j << " and " << i;
            }
            EXPECT_LT(corner.doneCentre().y - at.y, 750) << "the done button is on the screen";
            EXPECT_GT(corner.doneCentre().y - at.y, 48) << "below every row";
            std::vector<engine::PointerEvent> tap{{engine::PointerEvent::Type::Down, at.x, at.y},
                                                  {engine::PointerEvent::Type::Up, at.x, at.y}};
            corner.beforeFrame(world, tap);
        }
        EXPECT_EQ(taps, std::vector<int>(count, 1));
        EXPECT_LT(corner.doneCentre().y + 52, 750) << "the done button is on the screen";
        EXPECT_TRUE(corner.showing());
    }
}

// The centre of each drawn command whose picture or text is `what`.
std::vector<float> drawnAt(const engine::DrawList& list, const std::string& what) {
    std::vector<float> xs;
    for (const auto& c : list.commands)
        if (c.picture == what || c.text == what) xs.push_back(c.centerX);
    return xs;
}

// In a language written from the right, the grown-ups' cards are laid out in mirror image: the
// corner's first column on the right, each row's picture at the right, then its words, then
// its control; the card of languages starting at the top right; the gate's places filled from
// the right. A tap still reaches what is drawn there; the keypad keeps a phone's order.
TEST(GrownUpsCorner, InALanguageWrittenFromTheRightTheCardsAreMirrored) {
    struct Shown {
        engine::Vec2 row0, row0Switch, firstLanguage, key1, close;
        float row0Icon, row0Words, firstSlot;
    };
    auto lay = [](const char* language) {
        engine::showCatalogue(engine::Catalogue(language));
        int tapped = -1;
        std::vector<game::trust::CornerRow> rows;
        for (int i = 0; i < 8; ++i)
            rows.push_back({"Row " + std::to_string(i), [] { return true; },
                            [&tapped, i] { tapped = i; }, "row" + std::to_string(i)});
        rows[0].picture = "pictures/corner_icon_music.svg";
        game::trust::Corner corner(std::move(rows));
        engine::World world(engine::Services{});
        corner.open(world);
        engine::DrawList list;
        corner.draw(list);
        Shown s{corner.rowTarget(0),
                {drawnAt(list, "pictures/switch_on.svg").front(), 0},
                game::trust::LanguageCard::buttonCentre(0),
                game::trust::Gate::keyCentre(1),
                game::trust::LanguageCard::closeCentre(),
                drawnAt(list, "pictures/corner_icon_music.svg").front(),
                drawnAt(list, "Row 0").front(),
                0};
        for (std::size_t i = 0; i < 8; ++i) {
            const engine::Vec2 at = corner.rowTarget(i);
            std::vector<engine::PointerEvent> tap{{engine::PointerEvent::Type::Down, at.x, at.y},
                                                  {engine::PointerEvent::Type::Up, at.x, at.y}};
            corner.beforeFrame(world, tap);
            EXPECT_EQ(tapped, static_cast<int>(i)) << language;
        }
        game::trust::Gate gate(1);
        gate.ask(world, "corner", nullptr);
        std::vector<engine::PointerEvent> none;
        gate.beforeFrame(world, none);
        engine::DrawList gateList;
        gate.draw(gateList);
        s.firstSlot = drawnAt(gateList, "pictures/gate_slot.svg").front();
        engine::showCatalogue(engine::Catalogue());
        return s;
    };
    const Shown en = lay("en"), ar = lay("ar"), he = lay("he");
    // From the left in English: picture, words, switch; from the right in Arabic and Hebrew.
    EXPECT_LT(en.row0Icon, en.row0Words);
    EXPECT_LT(en.row0Words, en.row0Switch.x);
    for (const Shown& rtl : {ar, he}) {
        EXPECT_GT(rtl.row0Icon, rtl.row0Words);
        EXPECT_GT(rtl.row0Words, rtl.row0Switch.x);
        EXPECT_FLOAT_EQ(rtl.row0.x, 1334 - en.row0.x);
        EXPECT_FLOAT_EQ(rtl.row0.y, en.row0.y);
        EXPECT_FLOAT_EQ(rtl.row0Icon, 1334 - en.row0Icon);
        EXPECT_FLOAT_EQ(rtl.firstLanguage.x, 1334 - en.firstLanguage.x);
        EXPECT_GT(rtl.firstLanguage.x, 667) << "English, the first, at the top right";
        EXPECT_FLOAT_EQ(rtl.close.x, 1334 - en.close.x);
        EXPECT_FLOAT_EQ(rtl.firstSlot, 1334 - en.firstSlot);
        EXPECT_GT(rtl.firstSlot, 667) << "the first number fills the rightmost place";
        EXPECT_EQ(rtl.key1.x, en.key1.x) << "1 stays at the top left of the keypad";
    }
}

}  // namespace
