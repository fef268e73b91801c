/*
 * Fills the table copy from the loaded record, turns the look-ahead from cells into world
 * distance, and writes run-time changes to both copies.
 */
#include "game/data/spawn_setting.h"

#include "engine/render/graphics.h"
#include "engine/scene/log.h"
#include "game/data/data_manager.h"

namespace game {

void SpawnSetting::ResetData() {
    const SpawnData* data = DataManager::GetSpawnData();
    if (!data) {
        // The table's own warning says why; the table copy keeps what it held.
        engine::Log::Error("SpawnSetting: no SpawnData record, table values left unchanged");
        return;
    }
    // Replaces the whole struct, so earlier setter changes survive only in the panel copy.
    Table = *data;
}

float SpawnSetting::ScopeFixScreen() const {
    // The scope is tuned on a 720 × 1280 portrait screen.
    const float w = static_cast<float>(engine::Graphics::ScreenWidth());
    const float h = static_cast<float>(engine::Graphics::ScreenHeight());
    // Height-to-width ratio relative to 1280:720. At 1080 × 2160 it is 1.125, so a Scope of 20
    // with cells 1 long gives 22.5 world units.
    const float screenFactor = (h * 720.0f) / (w * 1280.0f);
    return Scope() * screenFactor * Cell().length;
}

void SpawnSetting::SetCell(float width, float length) {
    Panel.CellWidth = Table.CellWidth = width;
    Panel.CellLength = Table.CellLength = length;
}

void SpawnSetting::SetFoodProbability(float value) {
    Panel.FoodProbability = Table.FoodProbability = value;
}

void SpawnSetting::SetHasWarmUpSection(bool value) {
    Panel.HasWarmSection = Table.HasWarmSection = value;
}

void SpawnSetting::SetSetHole(bool value) {
    Panel.SetHole = Table.SetHole = value;
}

void SpawnSetting::SetNoFood(bool value) {
    Panel.NoFood = Table.NoFood = value;
}

}  // namespace game
