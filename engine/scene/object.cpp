#include "engine/scene/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    std::uint32_t generation = 1;  // odd while free, even while taken; 0 is never a live generation
    std::uint32_t nextFree = 0;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is reserved so a zero handle is never valid
    std::uint32_t freeHead = 0;
    std::uint32_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (t.freeHead != 0) {
        mIndex = t.freeHead;
        t.freeHead = t.slots[mIndex].nextFree;
    } else {
        mIndex = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[mIndex];
    ++s.generation;  // becomes even: taken
    mGeneration = s.generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = Table();
    Slot& s = t.slots[mIndex];
    assert(s.generation == mGeneration);
    ++s.generation;  // odd again: every Ref to this object now reads null
    if (s.generation == 0xFFFFFFFFu) s.generation = 1;
    s.nextFree = t.freeHead;
    t.freeHead = mIndex;
    --t.live;
}

bool Object::IsAlive(std::uint32_t index, std::uint32_t generation) {
    const HandleTable& t = Table();
    return index != 0 && index < t.slots.size() && t.slots[index].generation == generation;
}

std::uint32_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
