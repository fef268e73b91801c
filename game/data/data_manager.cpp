/*
 * Loads the game's tables the first time a getter asks and hands out pointers into them. Each
 * getter calls LoadData first, and initFlag makes later calls return at once. The flag is set even
 * when a table gave no value, so that table is not tried again until Unload, and its getter
 * returns null meanwhile. Unload also ends the life of the records, so pointers obtained before it
 * must not be used after it.
 */
#include "game/data/data_manager.h"

#include "engine/scene/log.h"
#include "game/data/data_reader.h"

namespace game {
namespace {

template <class T>
std::optional<T> FirstRecord(std::string_view table) {
    std::optional<std::vector<T>> list = DataReader::LoadImportData<T>(table);
    // An unloaded table and one without rows end alike, as no value; calling front() on an empty
    // vector would be undefined.
    if (!list || list->empty()) return std::nullopt;
    return std::move(list->front());
}

// Play needs a skin to build the chain and the food from; without the table's, the classic one.
DataManager::Table<SkinItemData> BuiltInSkins() {
    DataManager::Table<SkinItemData> skins;
    skins.Insert(0, SkinItemData{0, SkinGainWay::Free, 0, "Classic Sausage"});
    return skins;
}

template <class T>
const T* Pointer(const std::optional<T>& value) {
    // The pointer refers into the optional itself, so the caller borrows the value and must not
    // pass a temporary.
    return value ? &*value : nullptr;
}

}  // namespace

void DataManager::LoadData() {
    if (initFlag) return;
    snakeData = FirstRecord<SnakeData>("SnakeData");
    spawnData = FirstRecord<SpawnData>("SpawnData");
    challengeDataByID = DataReader::LoadTableInt<ChallengeData>("ChallengeData", "ID");
    achievementDataByID = DataReader::LoadTableInt<AchievementItemData>("AchievementItemData", "ID");
    skinItemDataByID = DataReader::LoadTableInt<SkinItemData>("SkinItemData", "ID");
    // No table and a table without rows are treated alike, so GetSkinItemDataByID never returns
    // null and its table holds at least one skin.
    if (!skinItemDataByID || skinItemDataByID->Empty()) {
        engine::Log::Warning(
            "table SkinItemData has no skins (missing, empty or unreadable); playing with the "
            "built-in classic skin only");
        skinItemDataByID = BuiltInSkins();
    }
    specialLevelData = DataReader::LoadTableInt<SpecialLevelConfigData>("SpecialLevelConfigData", "Level");
    specialEndlessData =
        DataReader::LoadTableInt<SpecialEndlessConfigData>("SpecialEndlessConfigData", "PlayCount");
    initFlag = true;
}

void DataManager::Unload() {
    initFlag = false;
    snakeData.reset();
    spawnData.reset();
    challengeDataByID.reset();
    achievementDataByID.reset();
    skinItemDataByID.reset();
    specialLevelData.reset();
    specialEndlessData.reset();
}

const SnakeData* DataManager::GetSnakeData() {
    LoadData();
    return Pointer(snakeData);
}

const SpawnData* DataManager::GetSpawnData() {
    LoadData();
    return Pointer(spawnData);
}

const DataManager::Table<ChallengeData>* DataManager::GetChallengeDataByID() {
    LoadData();
    return Pointer(challengeDataByID);
}

const DataManager::Table<AchievementItemData>* DataManager::GetAchievementDataByID() {
    LoadData();
    return Pointer(achievementDataByID);
}

const DataManager::Table<SkinItemData>* DataManager::GetSkinItemDataByID() {
    LoadData();
    return Pointer(skinItemDataByID);
}

const DataManager::Table<SpecialLevelConfigData>* DataManager::GetSpecialLevelData() {
    LoadData();
    return Pointer(specialLevelData);
}

const DataManager::Table<SpecialEndlessConfigData>* DataManager::GetSpecialEndlessData() {
    LoadData();
    return Pointer(specialEndlessData);
}

}  // namespace game
