/*
 * Fills Follow on waking: one already set is kept, otherwise a follower is found or added.
 */
#include "game/fx/weather.h"

#include "engine/scene/game_object.h"

namespace game {

void Weather::Awake() {
    if (Follow) return;
    KeepOnPosition* follower = GetComponent<KeepOnPosition>();
    Follow = follower ? follower : GetGameObject().AddComponent<KeepOnPosition>();
}

}  // namespace game
