#include "engine/scene/change_watch.h"

namespace engine {

ChangeWatch::Entry ChangeWatch::sEntries[ChangeWatch::kCapacity];

ChangeWatch::Id ChangeWatch::Acquire() {
    for (std::size_t i = 1; i < kCapacity; ++i) {
        if (sEntries[i].used) continue;
        sEntries[i].used = true;
        // Counters keep counting across owners: a new owner starts from whatever they read, and a
        // stale tag bumping them only costs it a refresh.
        return static_cast<Id>(i);
    }
    return kNone;
}

void ChangeWatch::Release(Id id) {
    if (id != kNone && id < kCapacity) sEntries[id].used = false;
}

}  // namespace engine
