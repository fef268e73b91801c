// SpawnScope: how far behind the camera a spawned object may fall before it goes back to its pool.
// The spawn settings provide it and attach themselves while they live; with none attached,
// spawned objects stay where they are.
#pragma once

namespace game {

class SpawnScope {
  public:
    // Distance behind the camera, in world units, read on every check.
    [[nodiscard]] virtual float BackScope() const = 0;

    // The attached scope, or null.
    [[nodiscard]] static const SpawnScope* Current() { return sCurrent; }
    static void Attach(const SpawnScope* scope) { sCurrent = scope; }

  protected:
    ~SpawnScope() = default;

  private:
    static inline const SpawnScope* sCurrent = nullptr;
};

}  // namespace game
