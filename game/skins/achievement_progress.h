// AchievementProgress: how far the player is with an achievement, asked by the skins an achievement
// wins. The achievements' owner installs its answers; without one, no achievement exists.
#pragma once

#include <string>

namespace game {

class AchievementProgress {
  public:
    virtual ~AchievementProgress() = default;

    // Progress (0..1 and beyond) of an achievement, or a negative value when there is none.
    [[nodiscard]] virtual float Of(int /*achievementId*/) const { return -1.0f; }
    // "current / target" for the player, and what the achievement asks; empty when there is none.
    [[nodiscard]] virtual std::string ProgressText(int /*achievementId*/) const { return {}; }
    [[nodiscard]] virtual std::string Content(int /*achievementId*/) const { return {}; }

    // The installed answers, or the built-in ones.
    [[nodiscard]] static const AchievementProgress& Current();
    // progress stays installed until replaced; null puts the built-in answers back.
    static void Install(const AchievementProgress* progress);
};

}  // namespace game
