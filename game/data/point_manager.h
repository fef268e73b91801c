// PointManager: the point balance the player spends on skins, and the total ever spent.
//
// Changing the balance broadcasts OnGamePointChange with the balance as stored, so labels show what
// a restart would show. A run's score becomes points through GainPointByScore when the run ends;
// what the current run has brought in so far is kept for the end screens.
#pragma once

#include <string_view>

#include "game/core/singleton.h"

namespace game {

class PointManager : public SingletonScene<PointManager> {
  public:
    static constexpr std::string_view kGamePointKey = "GamePoint";
    static constexpr std::string_view kGamePointConsumeKey = "GamePointConsume";

    // The balance; setting it broadcasts OnGamePointChange with the value read back.
    [[nodiscard]] static int GamePoint();
    static void SetGamePoint(int point);
    // Points ever spent; setting it broadcasts nothing.
    [[nodiscard]] static int GamePointConsume();
    static void SetGamePointConsume(int point);

    // Adds to the balance, then broadcasts OnGainPoint with the amount.
    void Gain(int point);
    // One point per point of score, counted as the current run's.
    void GainPointByScore(int score);
    // Points the current run has brought in; BeginRun sets it back to 0 as a run starts.
    [[nodiscard]] static int RunPoints() { return sRunPoints; }
    static void BeginRun() { sRunPoints = 0; }
    // Spends point when the balance covers it (OnGamePointChange, then OnConsumePoint with the
    // amount); otherwise false with nothing changed and nothing said: the buyer reports it.
    [[nodiscard]] bool Consume(int point);

  private:
    static inline int sRunPoints = 0;
};

}  // namespace game
