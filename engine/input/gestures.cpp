/*
 * Holds one listener list per phase and turns a frame's touches into start, held and end calls.
 * Dispatch walks the touches, uses mDown to decide which calls each finger is due, and hands each
 * one to Deliver, which runs that phase's list. The static functions work on the lists of the
 * current Input, so they may run while Dispatch is on the stack. For that reason removal only
 * marks entries, and Compact erases them once no dispatch is running.
 */
#include "engine/input/gestures.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

namespace {

// Comparing all the bytes of fn works because Handler zero-fills the array before Make copies the
// pointer in, so unused tail bytes match.
bool Same(const Gestures::Handler& a, const Gestures::Handler& b) {
    return a.obj == b.obj && a.thunk == b.thunk && a.fn == b.fn;
}

}  // namespace

Gestures::Gestures() {
    for (auto& list : mHandlers) list.reserve(16);
    mDown.reserve(16);
}

void Gestures::Add(Phase phase, const Handler& h) {
    Gestures& g = Input::Instance().GestureLayer();
    auto& list = g.mHandlers[static_cast<std::size_t>(phase)];
    for (const Handler& e : list) {
        // Marked entries don't count as duplicates, so a listener that removes and re-adds itself
        // during a dispatch gets a fresh entry.
        if (!e.removed && Same(e, h)) return;
    }
    list.push_back(h);
}

void Gestures::Remove(Phase phase, const Handler& h) {
    Gestures& g = Input::Instance().GestureLayer();
    for (Handler& e : g.mHandlers[static_cast<std::size_t>(phase)]) {
        if (!e.removed && Same(e, h)) {
            e.removed = true;
            g.mDirty = true;
        }
    }
    g.Compact();
}

void Gestures::RemoveAll(const void* owner) {
    Gestures& g = Input::Instance().GestureLayer();
    for (auto& list : g.mHandlers) {
        for (Handler& e : list) {
            if (e.obj == owner) {
                e.removed = true;
                g.mDirty = true;
            }
        }
    }
    g.Compact();
}

int Gestures::ListenerCount(Phase phase) {
    const Gestures& g = Input::Instance().GestureLayer();
    int n = 0;
    for (const Handler& e : g.mHandlers[static_cast<std::size_t>(phase)]) {
        if (!e.removed && (!e.checked || e.owner)) ++n;
    }
    return n;
}

void Gestures::Compact() {
    if (mDepth > 0 || !mDirty) return;
    for (auto& list : mHandlers) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return h.removed; }),
                   list.end());
    }
    mDirty = false;
}

void Gestures::Deliver(Phase phase, const GestureTouch& touch) {
    auto& list = mHandlers[static_cast<std::size_t>(phase)];
    // The count is taken before the calls: with two handlers, a third added by the first waits for
    // the next delivery. Nothing is erased while mDepth is above zero, so indices below n stay
    // valid.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copied: a handler may register another and grow the list under us.
        const Handler h = list[i];
        if (h.removed) continue;
        if (h.checked && !h.owner) {
            // Marks the stored entry, since h is only a copy.
            list[i].removed = true;
            mDirty = true;
            continue;
        }
        h.thunk(h.obj, h.fn.data(), touch);
    }
}

void Gestures::Dispatch(const std::vector<Touch>& touches) {
    ++mDepth;
    for (const Touch& t : touches) {
        const GestureTouch g{t.fingerId, t.position, t.startPosition, t.delta};
        auto down = std::find(mDown.begin(), mDown.end(), t.fingerId);
        if (t.phase == TouchPhase::Began && down != mDown.end()) {
            // The finger went down again without an up we saw: close the old gesture first.
            mDown.erase(down);
            Deliver(Phase::End, g);
            // The erase invalidated the iterator; resetting it also stops the claimed branch below
            // from sending a second End.
            down = mDown.end();
        }
        if (t.claimed) {
            if (down != mDown.end()) {
                mDown.erase(down);
                Deliver(Phase::End, g);
            }
            continue;
        }
        // A new finger gets Start and then falls through to Held. Began, Stationary, Ended over
        // three frames gives Start and Held, then Held, then End.
        if (t.phase == TouchPhase::Began) {
            mDown.push_back(t.fingerId);
            Deliver(Phase::Start, g);
        } else if (down == mDown.end()) {
            continue;  // began while claimed, or before anyone listened
        }
        if (t.phase == TouchPhase::Ended) {
            mDown.erase(std::remove(mDown.begin(), mDown.end(), t.fingerId), mDown.end());
            Deliver(Phase::End, g);
        } else {
            Deliver(Phase::Held, g);
        }
    }
    --mDepth;
    Compact();
}

}  // namespace engine
