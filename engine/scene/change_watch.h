// ChangeWatch: lets a system that keeps data derived from an object tree (the UI's layout and draw
// list) learn cheaply whether anything in that tree changed since it last looked.
//
// The system takes a watch id and writes it on the transforms it walks (Transform::SetWatch).
// From then on the scene bumps the id's counters whenever something that could change the walk's
// result happens at a watched object: its transform's local placement changes value, it is
// re-parented or reordered, activated or deactivated, destroyed, or a component is added to it,
// enabled, disabled or destroyed. Components with state of their own bump the look counter when
// only how they draw changed, or the structure counter when they changed what the walk computes.
// A stale id left on an object that has since left the tree only causes a spurious refresh.
// Id 0 watches nothing; bumping it does nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class ChangeWatch {
  public:
    using Id = std::uint16_t;
    static constexpr Id kNone = 0;
    static constexpr std::size_t kCapacity = 1024;

    // A free id with fresh counters, or kNone when all are taken (the caller then treats every
    // look as changed).
    [[nodiscard]] static Id Acquire();
    static void Release(Id id);

    // Placement, visibility or tree shape changed.
    static void Bump(Id id) {
        if (id != kNone) ++sEntries[id].structure;
    }
    // Only what something draws changed.
    static void BumpLook(Id id) {
        if (id != kNone) ++sEntries[id].look;
    }
    [[nodiscard]] static std::uint32_t Structure(Id id) { return sEntries[id].structure; }
    [[nodiscard]] static std::uint32_t Look(Id id) { return sEntries[id].look; }

  private:
    struct Entry {
        std::uint32_t structure = 0;
        std::uint32_t look = 0;
        bool used = false;
    };
    static Entry sEntries[kCapacity];
};

}  // namespace engine
