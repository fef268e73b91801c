#include "game/data/point_manager.h"

#include "engine/store/settings_store.h"
#include "game/core/messenger.h"

namespace game {

int PointManager::GamePoint() { return engine::SettingsStore::Main().GetInt(GamePoint_Key, 0); }

void PointManager::SetGamePoint(int value) {
    engine::SettingsStore::Main().SetInt(GamePoint_Key, value);
    Messenger::Broadcast<MsgType::OnGamePointChange>(GamePoint());
}

int PointManager::GamePointConsume() { return engine::SettingsStore::Main().GetInt(GamePointConsume_Key, 0); }

void PointManager::SetGamePointConsume(int value) { engine::SettingsStore::Main().SetInt(GamePointConsume_Key, value); }

void PointManager::Gain(int point) {
    SetGamePoint(GamePoint() + point);
    Messenger::Broadcast<MsgType::OnGainPoint>(point);
}

bool PointManager::Consume(int point) {
    if (GamePoint() < point) return false;
    SetGamePoint(GamePoint() - point);
    SetGamePointConsume(GamePointConsume() + point);
    Messenger::Broadcast<MsgType::OnConsumePoint>(point);
    return true;
}

}  // namespace game
