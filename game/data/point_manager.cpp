#include "game/data/point_manager.h"

#include "game/core/messenger.h"
#include "game/data/stored_records.h"

namespace game {

int PointManager::GamePoint() {
    return StoredRecords::GetInt(GamePoint_Key);
}

void PointManager::SetGamePoint(int point) {
    StoredRecords::SetInt(GamePoint_Key, point);
    Messenger::Broadcast<MsgType::OnGamePointChange>(GamePoint());
}

int PointManager::GamePointConsume() {
    return StoredRecords::GetInt(GamePointConsume_Key);
}
void PointManager::SetGamePointConsume(int point) {
    StoredRecords::SetInt(GamePointConsume_Key, point);
}

void PointManager::Gain(int point) {
    SetGamePoint(StoredRecords::SaturatingAdd(GamePoint(), point));
    Messenger::Broadcast<MsgType::OnGainPoint>(point);
}

void PointManager::GainPointByScore(int score) {
    Gain(score);
}

bool PointManager::Consume(int point) {
    if (GamePoint() < point) return false;
    SetGamePoint(StoredRecords::SaturatingAdd(GamePoint(), -static_cast<std::int64_t>(point)));
    StoredRecords::AddInt(GamePointConsume_Key, point);
    Messenger::Broadcast<MsgType::OnConsumePoint>(point);
    return true;
}

}  // namespace game
