/*
 * Holds the one active set of spawn parameters, and the screen size used to stretch the spawn
 * distance. The first component to wake becomes the instance and copies the data table's record
 * into its working values through ResetData. The setters write a working value together with its
 * P-prefixed twin, whereas ResetData touches the working values alone.
 */
#include "game/world/spawn_setting.h"

#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "game/data/data_manager.h"

namespace game {

void ScreenSize::Set(float width, float height) {
    // The negated tests turn away NaN as well as zero and negatives, so such a size leaves the
    // previous one in place.
    if (!(width > 0) || !(height > 0)) return;
    sWidth = width;
    sHeight = height;
}

void SpawnSetting::Awake() {
    // A duplicate returns before it can replace the instance or load the table.
    if (sInstance && sInstance != this) {
        engine::Log::Warning("Two InstanceSpawnSetting");
        GetScene().Destroy(this);
        return;
    }
    sInstance = this;
    ResetData();
}

void SpawnSetting::OnDestroy() {
    // A destroyed duplicate must not clear the pointer to the surviving instance.
    if (sInstance == this) sInstance = nullptr;
}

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

// Converts the scope from cells to world units, scaled by how tall the screen is for its width: at
// 1.25 times the reference ratio, a scope of 12 cells of length 2 gives 30.
float SpawnSetting::ScopeFixScreen() const {
    const float w = ScreenSize::Width();
    const float h = ScreenSize::Height();
    const float screenFactor =
        (h * ScreenSize::kReferenceWidth) / (w * ScreenSize::kReferenceHeight);
    return Scope() * screenFactor * Cell().length;
}

void SpawnSetting::SetCell(float width, float length) {
    PCell = mCell = game::Cell(width, length);
}

void SpawnSetting::SetFoodProbability(float value) { PFoodProbability = mFoodProbability = value; }

void SpawnSetting::SetHasWarmUpSection(bool value) { PHasWarmUpSection = mHasWarmUpSection = value; }

void SpawnSetting::SetSetHole(bool value) { PSetHole = mSetHole = value; }

void SpawnSetting::SetNoFood(bool value) { PNoFood = mNoFood = value; }

}  // namespace game
