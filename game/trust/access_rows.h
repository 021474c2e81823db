#pragma once
// The grown-ups' corner's rows for children who play by switches or cannot hold a finger
// still: switch play (off, one switch or two), a slower highlight and drinking by taps. They are
// stored integers beside the others, off until a grown-up turns them on.
#include <vector>

#include "game/trust/corner.h"

namespace engine {
class IntStore;
}

namespace game::trust {

// `store` outlives the rows.
std::vector<CornerRow> accessCornerRows(engine::IntStore& store);

}  // namespace game::trust
