// SnakeSetting: every tuning value of the snake, its speeds, spacing and steering.
//
// Each value is kept twice: a panel copy (P…), set by the object template and by the tuning panel,
// and a table copy (m…), filled from the SnakeData row at creation. UsePanelValue picks, on every
// read, which copy the getters return; the setters write both copies of a pair.
//
// One instance lives in the game scene (the "Prefab/Setting" group), reached through Instance().
#pragma once

#include <cstdint>

#include "engine/tween/animation_curve.h"
#include "game/core/singleton.h"
#include "game/data/snake_body_forward_mode.h"
#include "game/data/snake_vertical_speed_mode.h"

namespace game {

class SnakeSetting : public SingletonScene<SnakeSetting> {
  public:
    // Loads the tables if needed and copies the SnakeData row into the table copies.
    void ResetData();

    // ---- getters: the panel copy when UsePanelValue, else the table copy ------------------------
    [[nodiscard]] std::int32_t DefaultLength() const {
        return UsePanelValue ? PDefaultLength : mDefaultLength;
    }
    [[nodiscard]] float SnakeBodySpacing() const {
        return UsePanelValue ? PSnakeBodySpacing : mSnakeBodySpacing;
    }
    [[nodiscard]] float PathSpacing() const { return UsePanelValue ? PPathSpacing : mPathSpacing; }
    [[nodiscard]] float HeadScale() const { return UsePanelValue ? PHeadScale : mHeadScale; }
    [[nodiscard]] float SnakeHorizontalSpeedMax() const {
        return UsePanelValue ? PSnakeHorizontalSpeedMax : mSnakeHorizontalSpeedMax;
    }
    [[nodiscard]] bool AlwaysInvincible() const {
        return UsePanelValue ? PAlwaysInvincible : mAlwaysInvincible;
    }
    [[nodiscard]] bool IsSuperSpeed() const { return UsePanelValue ? PIsSuperSpeed : mIsSuperSpeed; }
    [[nodiscard]] std::int32_t SuperSpeedLevelCount() const {
        return UsePanelValue ? PSuperSpeedLevelCount : mSuperSpeedLevelCount;
    }
    [[nodiscard]] std::int32_t SuperSpeedLevel() const { return mSuperSpeedLevel; }
    [[nodiscard]] float SnakeVerticalSpeedMin() const {
        return UsePanelValue ? PSnakeVerticalSpeedMin : mSnakeVerticalSpeedMin;
    }
    [[nodiscard]] float SnakeVerticalSpeedMax() const {
        return UsePanelValue ? PSnakeVerticalSpeedMax : mSnakeVerticalSpeedMax;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationCount() const {
        return UsePanelValue ? PSnakeVerticalSpeedAccelerationCount : mSnakeVerticalSpeedAccelerationCount;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedLevelCount() const {
        return UsePanelValue ? PSnakeVerticalSpeedLevelCount : mSnakeVerticalSpeedLevelCount;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationLengthMin() const {
        return UsePanelValue ? PSnakeVerticalSpeedAccelerationLengthMin
                             : mSnakeVerticalSpeedAccelerationLengthMin;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationLengthMax() const {
        return UsePanelValue ? PSnakeVerticalSpeedAccelerationLengthMax
                             : mSnakeVerticalSpeedAccelerationLengthMax;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationDistanceMin() const {
        return UsePanelValue ? PSnakeVerticalSpeedAccelerationDistanceMin
                             : mSnakeVerticalSpeedAccelerationDistanceMin;
    }
    [[nodiscard]] std::int32_t SnakeVerticalSpeedAccelerationDistanceMax() const {
        return UsePanelValue ? PSnakeVerticalSpeedAccelerationDistanceMax
                             : mSnakeVerticalSpeedAccelerationDistanceMax;
    }
    [[nodiscard]] game::SnakeVerticalSpeedMode SnakeVerticalSpeedMode() const {
        return UsePanelValue ? PSnakeVerticalSpeedMode : mSnakeVerticalSpeedMode;
    }
    [[nodiscard]] game::SnakeBodyForwardMode SnakeBodyForwardMode() const {
        return UsePanelValue ? PSnakeBodyForwardMode : mSnakeBodyForwardMode;
    }

    // Visible bodies: SnakeMaxLengthThreshold × the quality level's length rate, rounded up.
    [[nodiscard]] std::int32_t SnakeMaxLength() const;

    // ---- setters: write both copies -------------------------------------------------------------
    void SetDefaultLength(std::int32_t v) { PDefaultLength = mDefaultLength = v; }
    void SetAlwaysInvincible(bool v) { PAlwaysInvincible = mAlwaysInvincible = v; }
    void SetIsSuperSpeed(bool v) { PIsSuperSpeed = mIsSuperSpeed = v; }
    void SetSuperSpeedLevelCount(std::int32_t v) { PSuperSpeedLevelCount = mSuperSpeedLevelCount = v; }
    void SetSuperSpeedLevel(std::int32_t v) { mSuperSpeedLevel = v; }
    void SetSnakeHorizontalSpeedMax(float v) { PSnakeHorizontalSpeedMax = mSnakeHorizontalSpeedMax = v; }
    void SetSnakeVerticalSpeedMin(float v) { PSnakeVerticalSpeedMin = mSnakeVerticalSpeedMin = v; }
    void SetSnakeVerticalSpeedMax(float v) { PSnakeVerticalSpeedMax = mSnakeVerticalSpeedMax = v; }
    void SetSnakeVerticalSpeedMode(game::SnakeVerticalSpeedMode v) {
        PSnakeVerticalSpeedMode = mSnakeVerticalSpeedMode = v;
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

    std::int32_t PDefaultLength = 10;
    float PSnakeBodySpacing = 0.3f;
    float PPathSpacing = 0.3f;
    float PHeadScale = 1.2f;
    float PSnakeHorizontalSpeedMax = 10.0f;
    bool PAlwaysInvincible = false;
    bool PIsSuperSpeed = false;
    std::int32_t PSuperSpeedLevelCount = 5;
    float PSnakeVerticalSpeedMin = 4.0f;
    float PSnakeVerticalSpeedMax = 7.0f;
    std::int32_t PSnakeVerticalSpeedAccelerationCount = 50;
    std::int32_t PSnakeVerticalSpeedLevelCount = 10;
    std::int32_t PSnakeVerticalSpeedAccelerationLengthMin = 10;
    std::int32_t PSnakeVerticalSpeedAccelerationLengthMax = 80;
    std::int32_t PSnakeVerticalSpeedAccelerationDistanceMin = 50;
    std::int32_t PSnakeVerticalSpeedAccelerationDistanceMax = 500;
    game::SnakeVerticalSpeedMode PSnakeVerticalSpeedMode = game::SnakeVerticalSpeedMode::ComputeByLength;
    game::SnakeBodyForwardMode PSnakeBodyForwardMode = game::SnakeBodyForwardMode::LookPre;
    // Pause after a hit by hits in a row: 0.1 s at 0 hits down to 0.01 s at 20 and beyond.
    engine::AnimationCurve CollidedInterval = engine::AnimationCurve::Linear(0.0f, 0.1f, 20.0f, 0.01f);

    std::int32_t mDefaultLength = 10;
    float mSnakeBodySpacing = 0.3f;
    float mPathSpacing = 0.3f;
    float mHeadScale = 1.2f;
    float mSnakeHorizontalSpeedMax = 10.0f;
    bool mAlwaysInvincible = false;
    bool mIsSuperSpeed = false;
    std::int32_t mSuperSpeedLevel = 1;
    std::int32_t mSuperSpeedLevelCount = 5;
    float mSnakeVerticalSpeedMin = 4.0f;
    float mSnakeVerticalSpeedMax = 7.0f;
    std::int32_t mSnakeVerticalSpeedAccelerationCount = 50;
    std::int32_t mSnakeVerticalSpeedLevelCount = 10;
    std::int32_t mSnakeVerticalSpeedAccelerationLengthMin = 10;
    std::int32_t mSnakeVerticalSpeedAccelerationLengthMax = 80;
    std::int32_t mSnakeVerticalSpeedAccelerationDistanceMin = 50;
    std::int32_t mSnakeVerticalSpeedAccelerationDistanceMax = 500;
    game::SnakeVerticalSpeedMode mSnakeVerticalSpeedMode = game::SnakeVerticalSpeedMode::ComputeByLength;
    game::SnakeBodyForwardMode mSnakeBodyForwardMode = game::SnakeBodyForwardMode::LookPre;

  protected:
    void OnAwake() override { ResetData(); }
};

}  // namespace game
