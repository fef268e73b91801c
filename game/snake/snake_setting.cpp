/*
 * Copies the loaded record over Table, leaving Panel alone, and scales the body limit by quality.
 */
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
    Table = *d;
}

std::int32_t SnakeSetting::SnakeMaxLength() const {
    // With the default threshold of 25, a rate of 0.5 gives 12.5, so 13 bodies.
    return static_cast<std::int32_t>(
        std::ceil(SnakeMaxLengthThreshold * QualityManager::GetSnakeLengthRate()));
}

}  // namespace game
