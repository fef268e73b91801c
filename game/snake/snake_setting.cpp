#include "game/snake/snake_setting.h"

#include <cmath>

#include "engine/scene/log.h"
#include "game/data/data_manager.h"
#include "game/host/quality_manager.h"

namespace game {

void SnakeSetting::ResetData() {
    DataManager::LoadData();
    const SnakeData* d = DataManager::GetSnakeData();
    if (!d) {
        engine::Log::Error("SnakeSetting: no SnakeData record, table values left unchanged");
        return;
    }
    mDefaultLength = d->DefaultLength;
    mSnakeBodySpacing = d->SnakeBodySpacing;
    mPathSpacing = d->PathSpacing;
    mHeadScale = d->HeadScale;
    mSnakeHorizontalSpeedMax = d->SnakeHorizontalSpeedMax;
    mAlwaysInvincible = d->AlwaysInvincible;
    mIsSuperSpeed = d->IsSuperSpeed;
    mSuperSpeedLevelCount = d->SuperSpeedLevelCount;
    mSnakeVerticalSpeedMin = d->SnakeVerticalSpeedMin;
    mSnakeVerticalSpeedMax = d->SnakeVerticalSpeedMax;
    mSnakeVerticalSpeedAccelerationCount = d->SnakeVerticalSpeedAccelerationCount;
    mSnakeVerticalSpeedLevelCount = d->SnakeVerticalSpeedLevelCount;
    mSnakeVerticalSpeedAccelerationLengthMin = d->SnakeVerticalSpeedAccelerationLengthMin;
    mSnakeVerticalSpeedAccelerationLengthMax = d->SnakeVerticalSpeedAccelerationLengthMax;
    mSnakeVerticalSpeedAccelerationDistanceMin = d->SnakeVerticalSpeedAccelerationDistanceMin;
    mSnakeVerticalSpeedAccelerationDistanceMax = d->SnakeVerticalSpeedAccelerationDistanceMax;
    mSnakeVerticalSpeedMode = d->SnakeVerticalSpeedMode;
    mSnakeBodyForwardMode = d->SnakeBodyForwardMode;
}

std::int32_t SnakeSetting::SnakeMaxLength() const {
    return static_cast<std::int32_t>(
        std::ceil(SnakeMaxLengthThreshold * QualityManager::GetSnakeLengthRate()));
}

}  // namespace game
