/*
 * Matches the chosen fruit against the picture entries when the object wakes.
 */
#include "game/scenes/cutting/fruit_picture.h"

#include "game/state/general_script.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace game {

void FruitPicture::Awake() {
    const std::string prefix = gameState(world()).selecteditem.get() + "=";
    // No early exit: if a fruit has two entries, the last wins.
    for (const std::string& entry : pictures)
        if (entry.rfind(prefix, 0) == 0)
            imageOf(gameObject()).picture = entry.substr(prefix.size());
}

}  // namespace game
