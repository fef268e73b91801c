#include "game/data/data_manager.h"

#include "engine/scene/log.h"
#include "game/data/data_reader.h"

namespace game {
namespace {

template <class T>
std::optional<T> FirstRecord(std::string_view table) {
    std::optional<std::vector<T>> list = DataReader::LoadImportData<T>(table);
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
    return value ? &*value : nullptr;
}

}  // namespace

void DataManager::LoadData() {
    if (initFlag) return;
    snakeData = FirstRecord<SnakeData>("SnakeData");
    spawnData = FirstRecord<SpawnData>("SpawnData");
    challengeDataDic = DataReader::LoadTableInt<ChallengeData>("ChallengeData", "ID");
    achievementDataDic = DataReader::LoadTableInt<AchievementItemData>("AchievementItemData", "ID");
    skinItemDataDic = DataReader::LoadTableInt<SkinItemData>("SkinItemData", "ID");
    if (!skinItemDataDic || skinItemDataDic->Empty()) {
        engine::Log::Warning(
            "table SkinItemData has no skins (missing, empty or unreadable); playing with the "
            "built-in classic skin only");
        skinItemDataDic = BuiltInSkins();
    }
    specialLevelDataDic = DataReader::LoadTableInt<SpecialLevelConfigData>("SpecialLevelConfigData", "Level");
    specialEndlessDataDic =
        DataReader::LoadTableInt<SpecialEndlessConfigData>("SpecialEndlessConfigData", "PlayCount");
    initFlag = true;
}

void DataManager::Unload() {
    initFlag = false;
    snakeData.reset();
    spawnData.reset();
    challengeDataDic.reset();
    achievementDataDic.reset();
    skinItemDataDic.reset();
    specialLevelDataDic.reset();
    specialEndlessDataDic.reset();
}

const SnakeData* DataManager::GetSnakeData() {
    LoadData();
    return Pointer(snakeData);
}

const SpawnData* DataManager::GetSpawnData() {
    LoadData();
    return Pointer(spawnData);
}

const DataManager::Table<ChallengeData>* DataManager::GetChallengeDataDic() {
    LoadData();
    return Pointer(challengeDataDic);
}

const DataManager::Table<AchievementItemData>* DataManager::GetAchievementDataDic() {
    LoadData();
    return Pointer(achievementDataDic);
}

const DataManager::Table<SkinItemData>* DataManager::GetSkinItemDataDic() {
    LoadData();
    return Pointer(skinItemDataDic);
}

const DataManager::Table<SpecialLevelConfigData>* DataManager::GetSpecialLevelDataDic() {
    LoadData();
    return Pointer(specialLevelDataDic);
}

const DataManager::Table<SpecialEndlessConfigData>* DataManager::GetSpecialEndlessDataDic() {
    LoadData();
    return Pointer(specialEndlessDataDic);
}

}  // namespace game
