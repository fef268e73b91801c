/*
 * Stores handlers in call order, erasing them at once when idle but only nulling their targets
 * while an Invoke walks the list by index.
 */
#include "game/core/multicast.h"

#include <algorithm>

namespace game::detail {

void HandlerList::Add(const HandlerEntry& entry) {
    // Most kinds have a handful of listeners; one reservation covers them.
    if (mEntries.capacity() == 0) mEntries.reserve(8);
    mEntries.push_back(entry);
    ++mLive;
}

void HandlerList::RemoveAt(std::size_t i) {
    --mLive;
    // Erasing here would shift later entries down: if handler 1 removed itself, old entry 2 would
    // become 1 and the loop would skip it.
    if (mDepth > 0) {
        mEntries[i].target = nullptr;
        ++mDead;
        return;
    }
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(i));
}

void HandlerList::Clear() {
    if (mDepth > 0) {
        for (HandlerEntry& e : mEntries) {
            // Entries already marked were counted by RemoveAt; counting them again would inflate
            // mDead.
            if (e.target) {
                e.target = nullptr;
                ++mDead;
            }
        }
        mLive = 0;
        return;
    }
    mEntries.clear();  // keeps its capacity
    mLive = 0;
    mDead = 0;
}

// Invoke calls this once mDepth is back to zero; remove_if keeps the survivors in call order.
void HandlerList::Sweep() {
    if (mDead == 0) return;
    mEntries.erase(
        std::remove_if(mEntries.begin(), mEntries.end(), [](const HandlerEntry& e) { return !e.target; }),
        mEntries.end());
    mDead = 0;
}

}  // namespace game::detail
