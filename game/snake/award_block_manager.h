// AwardBlockManager: when an award block may be offered, what it is worth, and how many boosts the
// run has earned.
#pragma once

#include <cstdint>

#include "game/core/singleton.h"

namespace game {

class AwardBlockManager : public SingletonScene<AwardBlockManager> {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnLoadGame();

    // Allowed, the interval has run out, and the main snake is not boosting.
    [[nodiscard]] bool AwardAvailable() const;
    // AwardBlockValueMin + AwardCount × step, kept within the setting's range.
    [[nodiscard]] int AwardValue() const;
    [[nodiscard]] int AwardCount() const { return mAwardCount; }
    void SetAwardCount(int count) { mAwardCount = count; }
    void SetHasAwardBlock(bool has) { mHasAwardBlock = has; }
    void ResetTimer();
    // A main snake exists and is in its speed boost or the boost's run-out.
    [[nodiscard]] bool HasSnakeInAward() const;

    bool mHasAwardBlock = true;
    float mAwardIntervalTimer = 0.0f;
    bool mIntervalTimeOut = false;
    std::int32_t mAwardCount = 0;

  protected:
    void OnDestroyed() override;
};

}  // namespace game
