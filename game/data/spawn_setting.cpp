#include "game/data/spawn_setting.h"

#include "engine/render/graphics.h"
#include "engine/scene/log.h"
#include "game/data/data_manager.h"

namespace game {

void SpawnSetting::ResetData() {
    const SpawnData* data = DataManager::GetSpawnData();
    if (!data) {
        // The table's own warning says why; the table copies keep what they held.
        engine::Log::Error("SpawnSetting: no SpawnData record, table values left unchanged");
        return;
    }
    mCell = game::Cell(static_cast<float>(data->CellWidth), static_cast<float>(data->CellLength));
    mBlockLineInterval = Range(data->BlockLineIntervalMin, data->BlockLineIntervalMax);
    mSectionInterval = Range(data->SectionIntervalMin, data->SectionIntervalMax);
    mBlockInBlockLine = Range(data->BlockInBlockLineMin, data->BlockInBlockLineMax);
    mBlockValue = Range(data->BlockValueMin, data->BlockValueMax);
    mFoodValue = Range(data->FoodValueMin, data->FoodValueMax);
    mBlockScaleRange = FloatRange(data->BlockScaleMin, data->BlockScaleMax);
    mColumn = data->Column;
    mScope = data->Scope;
    mBackScope = data->BackScope;
    mFoodProbability = data->FoodProbability;
    mWallProbability = data->WallProbability;
    mSectionBlockGiftValueRate = data->SectionBlockGiftValueRate;
    mBlockLineGiftValueRate = data->BlockLineGiftValueRate;
    mFirstSectionInterval = data->FirstSectionInterval;
    mFirstSectionFoodCount = data->FirstSectionFoodCount;
    mSecondSectionInterval = data->SecondSectionInterval;
    mHasWarmUpSection = data->HasWarmSection;
    mSetHole = data->SetHole;
    mNoFood = data->NoFood;
    mAllowHole = data->AllowHole;
}

float SpawnSetting::ScopeFixScreen() const {
    // The scope is tuned on a 720 × 1280 portrait screen.
    const float w = static_cast<float>(engine::Graphics::ScreenWidth());
    const float h = static_cast<float>(engine::Graphics::ScreenHeight());
    const float screenFactor = (h * 720.0f) / (w * 1280.0f);
    return Scope() * screenFactor * Cell().length;
}

void SpawnSetting::SetCell(float width, float length) {
    PCell = mCell = game::Cell(width, length);
}

void SpawnSetting::SetFoodProbability(float value) {
    PFoodProbability = mFoodProbability = value;
}

void SpawnSetting::SetHasWarmUpSection(bool value) {
    PHasWarmUpSection = mHasWarmUpSection = value;
}

void SpawnSetting::SetSetHole(bool value) {
    PSetHole = mSetHole = value;
}

void SpawnSetting::SetNoFood(bool value) {
    PNoFood = mNoFood = value;
}

}  // namespace game
