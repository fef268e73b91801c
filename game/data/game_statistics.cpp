#include "game/data/game_statistics.h"

#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/data/stored_records.h"

namespace game {

void GameStatistics::OnAwake() {
    // Registered once at creation: a statistics object that is switched off stops counting for good.
    Messenger::AddListener<MsgType::OnGameOver>(this, &GameStatistics::OnRunEnded);
    Messenger::AddListener<MsgType::OnChallengeOver>(this, &GameStatistics::OnRunEnded);
    Messenger::AddListener<MsgType::OnLevelOver>(this, &GameStatistics::OnRunEnded);
}

void GameStatistics::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameOver>(this, &GameStatistics::OnRunEnded);
    Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &GameStatistics::OnRunEnded);
    Messenger::RemoveListener<MsgType::OnLevelOver>(this, &GameStatistics::OnRunEnded);
}

int GameStatistics::TotalNumberOfGame() const {
    return StoredRecords::GetInt(TotalNumberOfGame_Key);
}
void GameStatistics::SetTotalNumberOfGame(int value) {
    StoredRecords::SetInt(TotalNumberOfGame_Key, value);
}

int GameStatistics::NumberOfNormalGame() const {
    return StoredRecords::GetInt(NumberOfNormalGame_Key);
}
void GameStatistics::SetNumberOfNormalGame(int value) {
    StoredRecords::SetInt(NumberOfNormalGame_Key, value);
}

int GameStatistics::NumberOfGameFromLastChallenge() const {
    return StoredRecords::GetInt(NumberOfGameFromLastChallenge_Key);
}
void GameStatistics::SetNumberOfGameFromLastChallenge(int value) {
    StoredRecords::SetInt(NumberOfGameFromLastChallenge_Key, value);
}

int GameStatistics::CurrentNumberOfRateIndex() const {
    return StoredRecords::GetInt(CurrentNumberOfRateIndex_Key);
}
void GameStatistics::SetCurrentNumberOfRateIndex(int value) {
    StoredRecords::SetInt(CurrentNumberOfRateIndex_Key, value);
}

float GameStatistics::TotalGamePlayTime() const {
    return StoredRecords::GetFloat(TotalGamePlayTime_Key);
}
void GameStatistics::SetTotalGamePlayTime(float seconds) {
    StoredRecords::SetFloat(TotalGamePlayTime_Key, seconds);
}

bool GameStatistics::HaveRate() const {
    return StoredRecords::GetFlag(IsAlreadyRate_Key);
}
void GameStatistics::ChangeRateState(bool isRate) {
    StoredRecords::SetInt(IsAlreadyRate_Key, isRate ? 1 : 0);
}

bool GameStatistics::RateUsCanAppear() const {
    if (HaveRate()) return false;
    const int index = CurrentNumberOfRateIndex();
    // A negative index (a hand-edited store) has no threshold to compare with.
    if (index < 0 || index >= static_cast<int>(mNumberOfRateAppear.size())) return false;
    return TotalNumberOfGame() >= mNumberOfRateAppear[static_cast<std::size_t>(index)];
}

void GameStatistics::AddRateNumberLevel() {
    StoredRecords::AddInt(CurrentNumberOfRateIndex_Key, 1);
}

void GameStatistics::NumberOfGameAdd() {
    StoredRecords::AddInt(TotalNumberOfGame_Key, 1);
    if (Game::Instance().GetGameMode() == GameMode::Challenge) return;
    const int sinceChallenge = StoredRecords::AddInt(NumberOfGameFromLastChallenge_Key, 1);
    if (sinceChallenge < kRunsBeforeChallengeReminder) return;
    if (!sReminder.FinishChallengeCount || !sReminder.ChallengeCount || !sReminder.SetNotice) return;
    if (sReminder.FinishChallengeCount() < sReminder.ChallengeCount()) sReminder.SetNotice();
}

}  // namespace game
