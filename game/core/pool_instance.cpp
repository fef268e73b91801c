/*
 * Returns a pooled object through its pool reference.
 */
#include "game/core/pool_instance.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

void PoolInstance::DestroyPoolInstance() {
    PoolBase* pool = mPool.Get();
    if (!pool) {
        GetScene().Destroy(&GetGameObject());
        return;
    }
    // Comes first, since the pool then deactivates or parks the object.
    OnDestroyPoolInstance.Invoke();
    pool->DestroyPoolInstance(this);
}

}  // namespace game
