// AchievementManager: the achievements of the "AchievementItemData" table, built once when the
// manager is created, in table order. It is also what the skins ask about an achievement's
// progress: it installs itself as their AchievementProgress while it lives.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/singleton.h"
#include "game/data/ordered_map.h"
#include "game/modes/achievement_base.h"
#include "game/skins/achievement_progress.h"

namespace game {

class AchievementManager : public SingletonScene<AchievementManager>, public AchievementProgress {
  public:
    // The achievement with that ID, or null.
    [[nodiscard]] AchievementBase* GetAchievementByID(int id) const;
    // The kind a table row's type makes, or null for a type no kind answers to.
    [[nodiscard]] static std::unique_ptr<AchievementBase> Make(AchievementType type);

    // Progress of the achievement, or -1 when there is none.
    [[nodiscard]] float Of(int achievementId) const override;
    [[nodiscard]] std::string ProgressText(int achievementId) const override;
    [[nodiscard]] std::string Content(int achievementId) const override;

    OrderedMap<std::int32_t, std::unique_ptr<AchievementBase>> achievementDic;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;
};

}  // namespace game
