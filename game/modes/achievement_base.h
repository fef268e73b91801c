// AchievementBase and its kinds: long-term targets measured on records the game already keeps.
//
// An achievement keeps nothing of its own. Each kind reads its record from the store whenever it is
// asked, so progress is always what a restart would show; the records only grow, so a finished
// achievement stays finished. Their one use is to earn skins (the skin manager asks for progress).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/achievement_item_data.h"

namespace game {

class AchievementBase {
  public:
    virtual ~AchievementBase() = default;

    // The record's value now; 0 in the base.
    [[nodiscard]] virtual int Current() const { return 0; }
    // Current / Target clamped to 0..1; 0 when the target is 0.
    [[nodiscard]] virtual float GetProgress() const;
    // "{Current} / {Target}".
    [[nodiscard]] virtual std::string GetProgressText() const;
    // Current has reached Target (so a target of 0 is finished at once).
    [[nodiscard]] virtual bool IsFinish() const;
    virtual void Init(const AchievementItemData& data);

    std::int32_t ID = 0;
    AchievementType Type = AchievementType::Challenge;
    std::int32_t Target = 0;
    std::string Content;
};

// Distinct challenges won at least once.
class AchievementItem_Challenge final : public AchievementBase {
  public:
    static constexpr std::string_view kFinishChallengeCountKey = "FinishChallengeCount";
    [[nodiscard]] int Current() const override;
};

// Levels passed: the level to play next, less one.
class AchievementItem_PassLevel final : public AchievementBase {
  public:
    [[nodiscard]] int Current() const override;
};

// Revives taken, ever (the game controller's record).
class AchievementItem_Revive final : public AchievementBase {
  public:
    static constexpr std::string_view kTotalReviveCountKey = "TotalReviveCount";
    [[nodiscard]] int Current() const override;
};

// The best score the game stores and the menus show (the level mode's best of any run).
class AchievementItem_HighScore final : public AchievementBase {
  public:
    [[nodiscard]] int Current() const override;
};

// Runs ended.
class AchievementItem_Play final : public AchievementBase {
  public:
    [[nodiscard]] int Current() const override;
};

// Points ever spent, not points held.
class AchievementItem_Point final : public AchievementBase {
  public:
    [[nodiscard]] int Current() const override;
};

// Distinct days the game was opened; no achievement type makes it.
class AchievementItem_Login final : public AchievementBase {
  public:
    [[nodiscard]] int Current() const override;
};

}  // namespace game
