/*
 * Keeps its counters in StoredRecords, not in members, so each getter reads the store and each
 * setter writes to it. The three end messages all arrive at NumberOfGameAdd, which raises the
 * totals and may call the installed reminder. The rate-us decision combines the total with a
 * stored index into the threshold list, and whoever shows the pop-up has to advance that index.
 */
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

// These calls must mirror OnAwake, message for message; one left out would keep a switched-off
// object counting.
void GameStatistics::OnDisable() {
    Messenger::RemoveListener<MsgType::OnGameOver>(this, &GameStatistics::OnRunEnded);
    Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &GameStatistics::OnRunEnded);
    Messenger::RemoveListener<MsgType::OnLevelOver>(this, &GameStatistics::OnRunEnded);
}

int GameStatistics::TotalNumberOfGame() const {
    return StoredRecords::GetInt(kTotalNumberOfGameKey);
}
void GameStatistics::SetTotalNumberOfGame(int value) {
    StoredRecords::SetInt(kTotalNumberOfGameKey, value);
}

int GameStatistics::NumberOfNormalGame() const {
    return StoredRecords::GetInt(kNumberOfNormalGameKey);
}
// NumberOfGameAdd does not touch this counter, so the caller has to supply the new value.
void GameStatistics::SetNumberOfNormalGame(int value) {
    StoredRecords::SetInt(kNumberOfNormalGameKey, value);
}

int GameStatistics::NumberOfGameFromLastChallenge() const {
    return StoredRecords::GetInt(kNumberOfGameFromLastChallengeKey);
}
void GameStatistics::SetNumberOfGameFromLastChallenge(int value) {
    StoredRecords::SetInt(kNumberOfGameFromLastChallengeKey, value);
}

int GameStatistics::CurrentNumberOfRateIndex() const {
    return StoredRecords::GetInt(kCurrentNumberOfRateIndexKey);
}
void GameStatistics::SetCurrentNumberOfRateIndex(int value) {
    StoredRecords::SetInt(kCurrentNumberOfRateIndexKey, value);
}

float GameStatistics::TotalGamePlayTime() const {
    return StoredRecords::GetFloat(kTotalGamePlayTimeKey);
}
// Replaces the stored sum, so a caller adding play time must include the earlier total.
void GameStatistics::SetTotalGamePlayTime(float seconds) {
    StoredRecords::SetFloat(kTotalGamePlayTimeKey, seconds);
}

bool GameStatistics::HaveRate() const {
    return StoredRecords::GetFlag(kIsAlreadyRateKey);
}
void GameStatistics::ChangeRateState(bool isRate) {
    StoredRecords::SetInt(kIsAlreadyRateKey, isRate ? 1 : 0);
}

// At index 1 the threshold is 25: a total of 24 gives false, 25 gives true. Index 5 is past the
// list, so the pop-up no longer appears.
bool GameStatistics::RateUsCanAppear() const {
    if (HaveRate()) return false;
    const int index = CurrentNumberOfRateIndex();
    // A negative index (a hand-edited store) has no threshold to compare with.
    if (index < 0 || index >= static_cast<int>(mNumberOfRateAppear.size())) return false;
    return TotalNumberOfGame() >= mNumberOfRateAppear[static_cast<std::size_t>(index)];
}

// Skipping this after a showing would leave the same threshold met. Each call uses up one
// threshold, even if the total is already beyond several.
void GameStatistics::AddRateNumberLevel() {
    StoredRecords::AddInt(kCurrentNumberOfRateIndexKey, 1);
}

void GameStatistics::NumberOfGameAdd() {
    StoredRecords::AddInt(kTotalNumberOfGameKey, 1);
    // Challenge runs have raised the total by now, so they count towards the rate-us thresholds
    // but not towards the reminder.
    if (Game::Instance().GetGameMode() == GameMode::Challenge) return;
    const int sinceChallenge = StoredRecords::AddInt(kNumberOfGameFromLastChallengeKey, 1);
    // The count is not reset here: from the fifth run on, each further non-challenge run raises
    // the notice again until the count is set back.
    if (sinceChallenge < kRunsBeforeChallengeReminder) return;
    if (!sReminder.FinishChallengeCount || !sReminder.ChallengeCount || !sReminder.SetNotice) return;
    // Once every challenge is finished the two counts are equal and no notice is raised.
    if (sReminder.FinishChallengeCount() < sReminder.ChallengeCount()) sReminder.SetNotice();
}

}  // namespace game
