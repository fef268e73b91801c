#include "game/data/point_manager.h"

#include "engine/store/settings_store.h"
#include "game/core/messenger.h"

namespace game {

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Main();
}
}  // namespace

int PointManager::GamePoint() {
    return Store().GetInt(kGamePointKey, 0);
}

void PointManager::SetGamePoint(int point) {
    Store().SetInt(kGamePointKey, point);
    Messenger::Broadcast<MsgType::OnGamePointChange>(GamePoint());
}

int PointManager::GamePointConsume() {
    return Store().GetInt(kGamePointConsumeKey, 0);
}
void PointManager::SetGamePointConsume(int point) {
    Store().SetInt(kGamePointConsumeKey, point);
}

void PointManager::Gain(int point) {
    SetGamePoint(GamePoint() + point);
    Messenger::Broadcast<MsgType::OnGainPoint>(point);
}

void PointManager::GainPointByScore(int score) {
    Gain(score);
}

bool PointManager::Consume(int point) {
    if (GamePoint() < point) return false;
    SetGamePoint(GamePoint() - point);
    SetGamePointConsume(GamePointConsume() + point);
    Messenger::Broadcast<MsgType::OnConsumePoint>(point);
    return true;
}

}  // namespace game
