// DataManager: the game's configuration tables, loaded once on first demand and shared read-only.
//
// Every getter loads the tables first if needed, so the first reader (the snake and spawn settings at
// their creation) pays the load. A missing table leaves its record or map null; the load warning has
// already been logged. Play cannot do without three of them, and each has a built-in fallback: the
// snake and spawn settings keep their built-in tuning without "SnakeData" or "SpawnData", and a
// "SkinItemData" that is missing or has no rows is replaced by the classic skin alone (ID 0), with a
// warning, so the chain and the food are still built.
//
// Tables: "SnakeData" and "SpawnData" (first row each), "ChallengeData", "AchievementItemData" and
// "SkinItemData" keyed by ID, "SpecialLevelConfigData" keyed by Level, "SpecialEndlessConfigData"
// keyed by PlayCount.
#pragma once

#include <cstdint>
#include <optional>

#include "game/data/achievement_item_data.h"
#include "game/data/challenge_data.h"
#include "game/data/ordered_map.h"
#include "game/data/skin_item_data.h"
#include "game/data/snake_data.h"
#include "game/data/spawn_data.h"
#include "game/data/special_endless_config_data.h"
#include "game/data/special_level_config_data.h"

namespace game {

class DataManager {
  public:
    template <class T>
    using Table = OrderedMap<std::int32_t, T>;

    // Loads every table the first time; later calls return at once.
    static void LoadData();
    // Tables loaded.
    [[nodiscard]] static bool InitFlag() { return initFlag; }

    // Null when the table is missing or has no row.
    [[nodiscard]] static const SnakeData* GetSnakeData();
    [[nodiscard]] static const SpawnData* GetSpawnData();
    // Null when the table is missing.
    [[nodiscard]] static const Table<ChallengeData>* GetChallengeDataByID();
    [[nodiscard]] static const Table<AchievementItemData>* GetAchievementDataByID();
    [[nodiscard]] static const Table<SkinItemData>* GetSkinItemDataByID();
    [[nodiscard]] static const Table<SpecialLevelConfigData>* GetSpecialLevelData();
    [[nodiscard]] static const Table<SpecialEndlessConfigData>* GetSpecialEndlessData();

    // Forgets the loaded tables so the next getter reads them again; for tests and tools, which
    // switch asset roots. The game never reloads.
    static void Unload();

  private:
    static inline bool initFlag = false;
    static inline std::optional<SnakeData> snakeData;
    static inline std::optional<SpawnData> spawnData;
    static inline std::optional<Table<ChallengeData>> challengeDataByID;
    static inline std::optional<Table<AchievementItemData>> achievementDataByID;
    static inline std::optional<Table<SkinItemData>> skinItemDataByID;
    static inline std::optional<Table<SpecialLevelConfigData>> specialLevelData;
    static inline std::optional<Table<SpecialEndlessConfigData>> specialEndlessData;
};

}  // namespace game
