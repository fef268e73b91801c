// SnakeSetting: every tuning value of the snake, its speeds, spacing and steering.
//
// The values read from the table are one struct, SnakeData (where their defaults and meanings are),
// held twice: the panel copy, built-in values changed by the tuning panel, and the table copy, the
// SnakeData row read at creation. UsePanelValue picks, on every read, which copy the getters return
// (the panel copy by default); the setters write both copies.
//
// One instance lives in the game scene (the "Prefab/Setting" group), reached through Instance().
#pragma once

#include <cstdint>

#include "engine/tween/animation_curve.h"
#include "game/core/singleton.h"
#include "game/data/snake_body_forward_mode.h"
#include "game/data/snake_data.h"
#include "game/data/snake_vertical_speed_mode.h"

namespace game {

class SnakeSetting : public SingletonScene<SnakeSetting> {
  public:
    // Loads the tables if needed and copies the SnakeData row into the table copy.
    void ResetData();

    // The copy in force: the panel copy when UsePanelValue, else the table copy.
    [[nodiscard]] const SnakeData& Values() const { return UsePanelValue ? Panel : Table; }

    // ---- getters, from the copy in force --------------------------------------------------------
    [[nodiscard]] std::int32_t DefaultLength() const { return Values().DefaultLength; }
    [[nodiscard]] float SnakeBodySpacing() const { return Values().SnakeBodySpacing; }
    [[nodiscard]] float PathSpacing() const { return Values().PathSpacing; }
    [[nodiscard]] float HeadScale() const { return Values().HeadScale; }
    [[nodiscard]] float SnakeHorizontalSpeedMax() const { return Values().SnakeHorizontalSpeedMax; }
    [[nodiscard]] bool AlwaysInvincible() const { return Values().AlwaysInvincible; }
    [[nodiscard]] bool IsSuperSpeed() const { return Values().IsSuperSpeed; }
    [[nodiscard]] std::int32_t SuperSpeedLevelCount() const { return Values().SuperSpeedLevelCount; }
    [[nodiscard]] std::int32_t SuperSpeedLevel() const { return mSuperSpeedLevel; }
    [[nodiscard]] float SnakeVerticalSpeedMin() const { return Values().SnakeVerticalSpeedMin; }
    [[nodiscard]] float SnakeVerticalSpeedMax() const { return Values().SnakeVerticalSpeedMax; }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationCount() const {
        return Values().SnakeVerticalSpeedAccelerationCount;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedLevelCount() const {
        return Values().SnakeVerticalSpeedLevelCount;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationLengthMin() const {
        return Values().SnakeVerticalSpeedAccelerationLengthMin;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationLengthMax() const {
        return Values().SnakeVerticalSpeedAccelerationLengthMax;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationDistanceMin() const {
        return Values().SnakeVerticalSpeedAccelerationDistanceMin;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationDistanceMax() const {
        return Values().SnakeVerticalSpeedAccelerationDistanceMax;
    }
    [[nodiscard]] game::SnakeVerticalSpeedMode SnakeVerticalSpeedMode() const {
        return Values().SnakeVerticalSpeedMode;
    }
    [[nodiscard]] game::SnakeBodyForwardMode SnakeBodyForwardMode() const {
        return Values().SnakeBodyForwardMode;
    }

    // Visible bodies: SnakeMaxLengthThreshold × the quality level's length rate, rounded up.
    [[nodiscard]] std::int32_t SnakeMaxLength() const;

    // ---- setters: write both copies -------------------------------------------------------------
    void SetDefaultLength(std::int32_t v) { Panel.DefaultLength = Table.DefaultLength = v; }
    void SetAlwaysInvincible(bool v) { Panel.AlwaysInvincible = Table.AlwaysInvincible = v; }
    void SetIsSuperSpeed(bool v) { Panel.IsSuperSpeed = Table.IsSuperSpeed = v; }
    void SetSuperSpeedLevelCount(std::int32_t v) {
        Panel.SuperSpeedLevelCount = Table.SuperSpeedLevelCount = v;
    }
    void SetSuperSpeedLevel(std::int32_t v) { mSuperSpeedLevel = v; }
    void SetSnakeHorizontalSpeedMax(float v) {
        Panel.SnakeHorizontalSpeedMax = Table.SnakeHorizontalSpeedMax = v;
    }
    void SetSnakeVerticalSpeedMin(float v) { Panel.SnakeVerticalSpeedMin = Table.SnakeVerticalSpeedMin = v; }
    void SetSnakeVerticalSpeedMax(float v) { Panel.SnakeVerticalSpeedMax = Table.SnakeVerticalSpeedMax = v; }
    void SetSnakeVerticalSpeedMode(game::SnakeVerticalSpeedMode v) {
        Panel.SnakeVerticalSpeedMode = Table.SnakeVerticalSpeedMode = v;
    }

    // ---- the values, in the order the tuning panel lists them -----------------------------------
    bool UsePanelValue = true;
    float CentimeterToMeter = 1.0f;               // world units per centimetre of finger travel
    float VerticalToHorizontalTreshold = 100.0f;  // sideways speed at which forward speed would be 0
    float SmoothHorizontalTime = 0.05f;
    float SmoothVerticalTime = 0.0f;
    float CameraSmoothTime = 0.2f;
    float SnakeMaxLengthThreshold = 25.0f;
    float ScaleDelta = 0.1f;
    float SnakeEatFoodScale = 1.5f;
    float SnakeScaleTime = 0.1f;
    bool IsReverse = false;  // mirror the drag (a challenge turns it on)

    // Pause after a hit by hits in a row: 0.1 s at 0 hits down to 0.01 s at 20 and beyond.
    engine::AnimationCurve CollidedInterval = engine::AnimationCurve::Linear(0.0f, 0.1f, 20.0f, 0.01f);

    SnakeData Panel;  // the built-in values, as SnakeData's defaults
    SnakeData Table;  // the table's row once ResetData has read it; the built-in values until then

  private:
    std::int32_t mSuperSpeedLevel = 1;  // the super-speed level of the run, set at run time only

  protected:
    void OnAwake() override { ResetData(); }
};

}  // namespace game
