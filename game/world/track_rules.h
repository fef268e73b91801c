// TrackRules: what the track asks of the modes above it: the level being played and its length,
// the finish of a level run, and the tutorial stage the spawner follows. The modes' answers are
// installed once at boot (LevelTrackRules); until then the built-in ones below answer: level 1,
// no level length, no tutorial, and a finish that nobody takes.
#pragma once

#include <cstdint>

namespace game {

class Food;

// The tutorial stages the spawner tells apart; Inactive when no tutorial runs.
enum class SpawnGuideStage : std::int32_t {
    Inactive,
    Move,
    Length,
    PlayMethod,
    Interval,
    Food,
    Block,
    Other
};

class TrackRules {
  public:
    // Rows between a level's last row and its finish line.
    static constexpr std::int32_t kFinishLineOffset = 0;

    virtual ~TrackRules() = default;

    [[nodiscard]] virtual int CurrentLevel() const { return 1; }
    // The rows of the current level, before the spawner rounds its finish to the ground tiles.
    [[nodiscard]] virtual int LevelMaxLine() const { return 0; }
    // The rows the spawner settled on, kept by the level mode for its progress.
    virtual void KeepLevelMaxLine(int /*lines*/) {}
    // The snake's head crossed the finish line of a level run.
    virtual void FinishLevel() {}
    [[nodiscard]] virtual SpawnGuideStage GuideStage() const { return SpawnGuideStage::Inactive; }
    // The tutorial's speech bubble for a piece of food it points at.
    virtual void AttachFoodDialog(Food& /*food*/) {}

    // The installed rules, or the built-in ones.
    [[nodiscard]] static TrackRules& Current();
    // rules stays installed until replaced; null puts the built-in ones back.
    static void Install(TrackRules* rules);
};

}  // namespace game
