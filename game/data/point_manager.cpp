/*
 * Keeps the balance and the spent total in StoredRecords, and the current run's points in a
 * static. Gains and spending both pass through SetGamePoint, so its balance broadcast precedes
 * their own.
 */
#include "game/data/point_manager.h"

#include "game/core/messenger.h"
#include "game/data/stored_records.h"

namespace game {

int PointManager::GamePoint() {
    return StoredRecords::GetInt(kGamePointKey);
}

void PointManager::SetGamePoint(int point) {
    StoredRecords::SetInt(kGamePointKey, point);
    Messenger::Broadcast<MsgType::OnGamePointChange>(GamePoint());
}

int PointManager::GamePointConsume() {
    return StoredRecords::GetInt(kGamePointConsumeKey);
}
void PointManager::SetGamePointConsume(int point) {
    StoredRecords::SetInt(kGamePointConsumeKey, point);
}

void PointManager::Gain(int point) {
    SetGamePoint(StoredRecords::SaturatingAdd(GamePoint(), point));
    Messenger::Broadcast<MsgType::OnGainPoint>(point);
}

void PointManager::GainPointByScore(int score) {
    if (score <= 0) return;
    // Raised before Gain broadcasts, so a handler reading RunPoints then sees this score included.
    sRunPoints = StoredRecords::SaturatingAdd(sRunPoints, score);
    Gain(score);
}

bool PointManager::Consume(int point) {
    if (GamePoint() < point) return false;
    // Widened before negating, as the lowest int has no positive counterpart.
    SetGamePoint(StoredRecords::SaturatingAdd(GamePoint(), -static_cast<std::int64_t>(point)));
    StoredRecords::AddInt(kGamePointConsumeKey, point);
    Messenger::Broadcast<MsgType::OnConsumePoint>(point);
    return true;
}

}  // namespace game
