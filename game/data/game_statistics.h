// GameStatistics: the play counters kept across launches, and the two decisions made from them:
// whether the rate-us pop-up may appear, and when to remind the player of unfinished challenges.
//
// Every ended run counts: each OnGameOver, OnChallengeOver and OnLevelOver raises the total, so a
// run that ends, is revived and ends again counts twice. Writes are not flushed here; the game
// controller's reset flushes the store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/singleton.h"

namespace game {

class GameStatistics : public SingletonScene<GameStatistics> {
  public:
    static constexpr std::string_view kTotalNumberOfGameKey = "TotalNumberOfGame";
    static constexpr std::string_view kNumberOfGameFromLastChallengeKey = "NumberOfGameFromLastChallenge";
    static constexpr std::string_view kNumberOfNormalGameKey = "NumberOfNormalGame";
    static constexpr std::string_view kTotalGamePlayTimeKey = "TotalGamePlayTime";
    static constexpr std::string_view kIsAlreadyRateKey = "IsAlreadyRate";
    static constexpr std::string_view kCurrentNumberOfRateIndexKey = "CurrentNumberOfRateIndex";

    // What the run counter needs from the challenge mode, which owns the won count, the size of the
    // list and the reminder flag. The challenge manager installs it; until then no reminder is
    // raised, as when the challenge list has not been built yet.
    struct ChallengeReminder {
        int (*FinishChallengeCount)();
        int (*ChallengeCount)();
        void (*SetNotice)();
    };
    static void SetChallengeReminder(const ChallengeReminder& reminder) { sReminder = reminder; }

    // Runs ended (every end message).
    [[nodiscard]] int TotalNumberOfGame() const;
    void SetTotalNumberOfGame(int value);
    // Endless runs started.
    [[nodiscard]] int NumberOfNormalGame() const;
    void SetNumberOfNormalGame(int value);
    // Non-challenge runs ended since the challenge menu last opened.
    [[nodiscard]] int NumberOfGameFromLastChallenge() const;
    void SetNumberOfGameFromLastChallenge(int value);
    // Times a menu has shown the rate-us pop-up.
    [[nodiscard]] int CurrentNumberOfRateIndex() const;
    void SetCurrentNumberOfRateIndex(int value);
    // Seconds of play over all launches.
    [[nodiscard]] float TotalGamePlayTime() const;
    void SetTotalGamePlayTime(float seconds);

    // The player pressed rate at some point.
    [[nodiscard]] bool HaveRate() const;
    void ChangeRateState(bool isRate);

    // Not after rating, at most once per threshold, and only once the total reaches the next one.
    [[nodiscard]] bool RateUsCanAppear() const;
    // The pop-up was shown: the next threshold applies.
    void AddRateNumberLevel();
    // Counts one ended run; outside challenges it may raise the challenge reminder.
    void NumberOfGameAdd();

    void OnDisable() override;

  protected:
    void OnAwake() override;

  private:
    static constexpr int kRunsBeforeChallengeReminder = 5;

    void OnRunEnded() { NumberOfGameAdd(); }

    // Total-run thresholds at which the rate-us pop-up may appear, in order.
    std::array<std::int32_t, 5> mNumberOfRateAppear = {5, 25, 100, 200, 500};

    static inline ChallengeReminder sReminder{};  // all null
};

}  // namespace game
