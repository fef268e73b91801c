// LevelTrackRules: the level mode's and the tutorial's answers to what the track asks (TrackRules).
#pragma once

#include "game/world/track_rules.h"

namespace game {

class LevelTrackRules final : public TrackRules {
  public:
    [[nodiscard]] int CurrentLevel() const override;
    [[nodiscard]] int LevelMaxLine() const override;
    void KeepLevelMaxLine(int lines) override;
    void FinishLevel() override;
    [[nodiscard]] SpawnGuideStage GuideStage() const override;
    void AttachFoodDialog(Food& food) override;

    // Installs the one instance as the track's rules.
    static void Install();
};

}  // namespace game
