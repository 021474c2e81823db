/*
 * Keeps two constant tables keyed by fruit identifier, one for blending and one for pouring, and
 * searches them from the top. The match is on exact spelling, so "stawberry" finds a row and
 * "strawberry" gives null, which callers must test for, as CheckParticles does before it pours.
 * Rows refer to string literals and to the arrays below, all of static lifetime, so a returned
 * pointer stays valid after the call.
 */
#include "game/scenes/juice/juice_fruits.h"

namespace game::juice {

namespace {

using Names = std::string_view;
constexpr Names kStrawberry[] = {"jugstawberry1", "jugstawberry2", "jugstawberry3"};
// The cherry has no fourth piece.
constexpr Names kCherry[] = {"jugcherry1", "jugcherry2", "jugcherry3",
                             "jugcherry7", "jugcherry5", "jugcherry6"};
constexpr Names kBanana[] = {"jugbanana1", "jugbanana2", "jugbanana3"};
constexpr Names kMango[] = {"jugmango"};
constexpr Names kGrapes[] = {"juggrapes"};
constexpr Names kMulberry[] = {"jugmulberry1", "jugmulberry2", "jugmulberry3"};

// In each row the test piece is also the last entry of its piece list: kCherry ends with
// jugcherry6, and that is the cherry's test piece. Keep the two in step when reordering a list.
const BlendRow kBlend[] = {
    {"stawberry", kStrawberry, "jugstawberry3", "jugstawberryjuice1", "jugstawberryjuice2"},
    {"cherry", kCherry, "jugcherry6", "jugcherryjuice1", "jugcherryjuice2"},
    {"banana", kBanana, "jugbanana3", "jugbananajuice1", "jugbananajuice2"},
    {"mango", kMango, "jugmango", "jugmangojuice1", "jugmangojuice2"},
    {"grapes", kGrapes, "juggrapes", "juggrapesjuice1", "juggrapesjuice2"},
    {"mulberry", kMulberry, "jugmulberry3", "jugmulberryjuice1", "jugmulberryjuice2"},
};

// Whichever blender and glass were chosen, their juices answer to these names: only the
// chosen blender's and glass's objects are shown, so a lookup finds those.
const PourRow kPour[] = {
    {"stawberry", "jugblander1stawberry", "stawberryParticle", "glass1stawberry"},
    {"cherry", "jugblander1cherry", "cherryParticle", "glass1cherry"},
    {"banana", "jugblander1banana", "bananaParticle", "glass1banana"},
    {"mango", "jugblander1mango", "mangoParticle", "glass1mango"},
    {"grapes", "jugblander1grapes", "grapesParticle", "glass1grapes"},
    {"mulberry", "jugblander1mulbery", "mulberryParticle", "glass1mulberry"},
};

// N is deduced from the table, so a row can be added without changing a count.
template <class Row, std::size_t N>
const Row* firstMatch(const Row (&rows)[N], std::string_view fruit) {
    for (const Row& row : rows)
        if (row.fruit == fruit) return &row;
    return nullptr;
}

}  // namespace

const BlendRow* blendRow(std::string_view fruit) {
    return firstMatch(kBlend, fruit);
}
const PourRow* pourRow(std::string_view fruit) {
    return firstMatch(kPour, fruit);
}

}  // namespace game::juice
