// ChallengeManager: the challenge in play. A challenge is a run on the endless scene with one goal
// (ChallengeGoal_Base) and run settings changed for it. The manager makes the goal of a chosen
// challenge, starts it, forwards the goal's progress text to the HUD, judges the goal after each
// running frame, records wins and leads on: after a win a notice, then the finish screen and the
// challenge menu; after a revivable failure the game-over screen with its revive offer; after any
// other failure the finish screen and the challenge menu offering the same challenge again.
//
// The goal's settings are undone (StopChallenge) before any screen opens and re-applied by a
// revive, so menus and later level runs always see the game's own settings.
//
// Stored records: "FinishChallengeCount" (distinct challenges won), "ChallengeNeedNotice_Key" (the
// reminder flag) and, through UserLocalData, "ChallengeLevel" + ID for each won challenge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/singleton.h"
#include "game/modes/challenge_goal_base.h"

namespace game {

class ChallengeManager : public SingletonScene<ChallengeManager> {
  public:
    static constexpr std::string_view kFinishChallengeCountKey = "FinishChallengeCount";
    static constexpr std::string_view kChallengeNeedNoticeKey = "ChallengeNeedNotice_Key";
    // Seconds between a win and the finish screen, in real time.
    static constexpr float kSuccessDelay = 2.0f;
    // How long the revivable path's notice stays up, in real seconds, before the game-over screen.
    static constexpr float kReadNoticeDelay = 2.0f;

    static constexpr std::string_view kSuccessText = "challenge\nsuccess";
    static constexpr std::string_view kFailureText = "challenge\nfailure";
    static constexpr std::string_view kTimeRunOutText = "Time Run Out";
    // The finish screen's banner after a win and after a failure.
    static constexpr std::string_view kWonBanner = "COMPLETED!";
    static constexpr std::string_view kFailedBanner = "FAILED";

    ChallengeManager();
    ~ChallengeManager() override;

    // ---- the list and the records -------------------------------------------------------------------
    // The number of challenges in the table (known from the table, menu or not).
    [[nodiscard]] static int ChallengeCount();
    // The group of list position n (from 1): "Easy Mode" .. "Hell Mode"; empty past 40.
    [[nodiscard]] static std::string_view GroupName(int position);
    [[nodiscard]] static int FinishChallengeCount();
    static void SetFinishChallengeCount(int count);
    [[nodiscard]] static bool IsChallengeWon(int id);
    // The reminder flag.
    static void SetNotice();
    static void CancelNotice();
    [[nodiscard]] static bool NeedNotice();

    // ---- choosing and playing ---------------------------------------------------------------------
    // Makes the goal of challenge id, replacing any earlier goal. False (and an error logged,
    // nothing changed) when the table has no such id.
    bool ChooseChallenge(int id);
    // Makes a goal of the same class as `other` and copies it. False when none can be made.
    bool ChooseChallenge(const ChallengeGoal_Base& other);
    // Starts the chosen challenge: settings, the endless scene, OnChallengeStart, the start dialog.
    void StartChallenge();
    // The main snake died in a challenge.
    void PlayerDeath() { mIsSnakeDeath = true; }
    // The run goes on after a revive from the game-over screen.
    void ContinueChallenge();
    // Leaves the challenge: the goal's settings are undone, OnChallengeEnd is broadcast.
    void StopChallenge();
    // The finish screen's continue: to the challenge menu, after a failure offering the same one.
    static void ShowChallengeMenu();
    static void ShowMainMenu();
    // Test builds: marks the current challenge won without analytics.
    void TestCompleteChallenge();

    [[nodiscard]] ChallengeGoal_Base* Goal() const { return goal.get(); }
    // The goal's ID, or -1 without a goal.
    [[nodiscard]] int CurrentLevel() const { return goal ? goal->ID : -1; }
    [[nodiscard]] bool IsChallenge() const { return mIsChallenge; }
    // The verdict of the challenge completed last (read by OnChallengeOver's listeners).
    [[nodiscard]] bool LastWon() const { return mLastWon; }
    [[nodiscard]] std::string_view GoalInfoText() const { return GoalInfo; }
    // True between StartChallenge and StopChallenge (the goal's settings are in force).
    [[nodiscard]] bool SettingsApplied() const { return mApplied; }

    void Update() override;
    // The verdict, after the frame's per-frame work.
    void LateUpdate() override;

    std::string GoalInfo;
    float DeathAnimTimer = 0.0f;
    bool NeedToGameOverMenu = false;
    bool NeedToChallengeMenu = false;
    bool mIsChallenge = false;
    bool mIsSnakeDeath = false;
    std::unique_ptr<ChallengeGoal_Base> goal;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void OnPlayerDeath();
    void OnGoalProgress();
    void ListenToGoal(bool on);
    void SetGoal(std::unique_ptr<ChallengeGoal_Base> next);
    void ChallengeCompleted(bool success);
    void QuitAfterFailureToGameoverMenu();
    void QuitAfterFailureToChallengeMenu();
    void QuitAfterSuccess();
    void OpenFinishMenu(bool success, void (*onContinue)());
    // The rate-us pop-up on the next menu, or the mark for an interstitial; true for the latter.
    [[nodiscard]] static bool ChooseRateUsOrInterstitial();

    bool mListeningToGoal = false;
    bool mApplied = false;
    bool mLastWon = false;
    float mSuccessTimer = -1.0f;
    std::string mCompletionText;
    std::string mTitleText;
    std::string mScoreText;
};

}  // namespace game
