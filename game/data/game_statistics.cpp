#include "game/data/game_statistics.h"

#include "engine/store/settings_store.h"
#include "game/core/game.h"
#include "game/core/messenger.h"

namespace game {

namespace {
engine::SettingsStore& Store() {
    return engine::SettingsStore::Main();
}
}  // namespace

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
    return Store().GetInt(kTotalNumberOfGameKey, 0);
}
void GameStatistics::SetTotalNumberOfGame(int value) {
    Store().SetInt(kTotalNumberOfGameKey, value);
}

int GameStatistics::NumberOfNormalGame() const {
    return Store().GetInt(kNumberOfNormalGameKey, 0);
}
void GameStatistics::SetNumberOfNormalGame(int value) {
    Store().SetInt(kNumberOfNormalGameKey, value);
}

int GameStatistics::NumberOfGameFromLastChallenge() const {
    return Store().GetInt(kNumberOfGameFromLastChallengeKey, 0);
}
void GameStatistics::SetNumberOfGameFromLastChallenge(int value) {
    Store().SetInt(kNumberOfGameFromLastChallengeKey, value);
}

int GameStatistics::CurrentNumberOfRateIndex() const {
    return Store().GetInt(kCurrentNumberOfRateIndexKey, 0);
}
void GameStatistics::SetCurrentNumberOfRateIndex(int value) {
    Store().SetInt(kCurrentNumberOfRateIndexKey, value);
}

float GameStatistics::TotalGamePlayTime() const {
    return Store().GetFloat(kTotalGamePlayTimeKey, 0.0f);
}
void GameStatistics::SetTotalGamePlayTime(float seconds) {
    Store().SetFloat(kTotalGamePlayTimeKey, seconds);
}

bool GameStatistics::HaveRate() const {
    return Store().GetInt(kIsAlreadyRateKey, 0) == 1;
}
void GameStatistics::ChangeRateState(bool isRate) {
    Store().SetInt(kIsAlreadyRateKey, isRate ? 1 : 0);
}

bool GameStatistics::RateUsCanAppear() const {
    if (HaveRate()) return false;
    const int index = CurrentNumberOfRateIndex();
    // A negative index (a hand-edited store) has no threshold to compare with.
    if (index < 0 || index >= static_cast<int>(mNumberOfRateAppear.size())) return false;
    return TotalNumberOfGame() >= mNumberOfRateAppear[static_cast<std::size_t>(index)];
}

void GameStatistics::AddRateNumberLevel() {
    SetCurrentNumberOfRateIndex(CurrentNumberOfRateIndex() + 1);
}

void GameStatistics::NumberOfGameAdd() {
    SetTotalNumberOfGame(TotalNumberOfGame() + 1);
    if (Game::Instance().GetGameMode() == GameMode::Challenge) return;
    const int sinceChallenge = NumberOfGameFromLastChallenge() + 1;
    SetNumberOfGameFromLastChallenge(sinceChallenge);
    if (sinceChallenge < kRunsBeforeChallengeReminder) return;
    if (!sReminder.FinishChallengeCount || !sReminder.ChallengeCount || !sReminder.SetNotice) return;
    if (sReminder.FinishChallengeCount() < sReminder.ChallengeCount()) sReminder.SetNotice();
}

}  // namespace game
