// ChallengeGoal_Base and the goals: the rule of one challenge. A goal changes the run's settings when
// its challenge starts and puts them back when it ends, counts what the challenge asks for (machines
// broken, length, score, distance, time), says when the challenge is over and whether it was won,
// and makes the texts the player reads: a mission text before the start and a progression text
// during the run.
//
// The challenge manager makes a goal from a ChallengeData row (MakeChallengeGoal, then Init) and
// drives it: ChallengeStart, PatchAfterCreateSnake, then each running frame ChallengeUpdate and
// CheckIfChallengeCompleted, and when it is over CheckIfChallengeSuccessfull and
// ChallengeCompleted(success); ChallengeEnd when leaving, ChallengeContinue after a revive.
//
// Settings: every setting a goal changes (the award-block switch, warm-up, holes, food,
// invincibility, the forward speed range and mode, the default length, mirrored steering) is saved
// before the goal's first change at start or continue and put back exactly by ChallengeEnd, so a
// challenge never leaves level play changed.
//
// Texts are formatted into buffers the goal keeps, so a running goal allocates nothing per frame;
// a returned view is valid until the goal's next call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/multicast.h"
#include "game/data/challenge_data.h"
#include "game/data/challenge_type.h"
#include "game/data/snake_vertical_speed_mode.h"

namespace game {

class Block;
class Snake;

class ChallengeGoal_Base {
  public:
    // Forward speed of the super-speed levels 1 to 5, in cells per second.
    static constexpr std::array<float, 5> mSuperSpeed{3.8f, 4.7f, 5.2f, 5.7f, 6.1f};
    // Half the width of a super-speed range, in world units per second.
    static constexpr float mSuperSpeedRange = 0.1f;

    ChallengeGoal_Base();
    virtual ~ChallengeGoal_Base();
    ChallengeGoal_Base(const ChallengeGoal_Base&) = delete;
    ChallengeGoal_Base& operator=(const ChallengeGoal_Base&) = delete;

    // The ChallengeType this goal is made for; BestScore, which the table cannot choose, answers -1.
    [[nodiscard]] virtual int Kind() const = 0;

    // ---- the verdict ----------------------------------------------------------------------------
    // The challenge is over (the base: only the snake's death ends it).
    [[nodiscard]] virtual bool CheckIfChallengeCompleted() { return false; }
    // The challenge, once over, was won.
    [[nodiscard]] virtual bool CheckIfChallengeSuccessfull() { return true; }
    // The text under the HUD and the notices; empty by default.
    [[nodiscard]] virtual std::string_view GetProgressionText() { return {}; }
    // What the start dialog asks of the player.
    [[nodiscard]] virtual std::string_view GetMissionText() { return {}; }
    // The share of the goal reached, 0 to 1 (the game-over screen's bar).
    [[nodiscard]] virtual float GetCompleted() { return 0.0f; }

    // ---- the life of a challenge ----------------------------------------------------------------
    // Copies the shared fields from the row; subclasses add their own parameters.
    virtual void Init(const ChallengeData& data);
    // Copies the shared fields and the subclass's parameters from another goal of the same class.
    virtual void Clone(const ChallengeGoal_Base& other);
    virtual void ChallengeStart() { ChangeSetting(); }
    // Undoes every setting the goal changed since its last start or continue.
    virtual void ChallengeEnd() { RestoreSettings(); }
    virtual void ChallengeContinue() { ChangeSetting(); }
    // Nothing for any goal: the snake is made by the scene change.
    virtual void PatchAfterCreateSnake() {}
    virtual void ChallengeCompleted(bool /*success*/) {}
    // Advances the goal's clocks and distances; the base only reports progress.
    virtual void ChallengeUpdate() { NotifyChallengeUpdate(); }

    // Applies the challenge's run settings, saving what they replace first.
    void ChangeSetting();
    // Raises OnGoalProgress.
    void NotifyChallengeUpdate() { OnGoalProgress.Invoke(); }
    // "MM:SS" of the seconds rounded up, hours dropped: 75.2 gives "01:16".
    [[nodiscard]] static std::string GetTimeText(float seconds);
    // The same into a kept buffer (no allocation once it has room).
    static void AppendTimeText(std::string& out, float seconds);

    // Raised whenever the goal's progress may have changed.
    Multicast<> OnGoalProgress{2};

    // ---- the row's fields ---------------------------------------------------------------------------
    std::int32_t ID = 0;
    bool HasAwardBlock = false;
    bool HasWarmUpSection = false;
    bool SnakeInvincible = false;
    bool SetHole = false;
    bool NoFood = false;
    bool IsSuperSpeed = false;
    std::int32_t SuperSpeedLevel = 1;
    bool ChangeSnakeLength = false;
    std::int32_t SnakeLength = 4;
    std::string ChallengeName;
    std::string ChallengeInfo;  // the table's mission text
    float mOldSpeedMin = 0.0f;
    float mOldSpeedMax = 0.0f;
    bool CanContinue = true;
    bool DeathIsSuccess = false;
    bool NotSlowWhenFailure = false;
    std::int32_t mOldSnakeLength = 0;

  protected:
    // The main snake, or null.
    [[nodiscard]] static Snake* MainSnake();
    [[nodiscard]] static bool MainSnakeAlive();
    // The main snake's distance along the track (0 without one).
    [[nodiscard]] static float MainSnakeDistance();
    // The snake settings' default length and speed mode, through the saving path.
    static void SetDefaultLength(std::int32_t length);
    static void SetSpeedMode(SnakeVerticalSpeedMode mode);
    static void SetSpeedMax(float max);
    static void SetReverse(bool on);
    [[nodiscard]] static float SpeedMin();
    [[nodiscard]] static float SpeedMax();

    std::string mText;     // the latest progression text
    std::string mMission;  // the mission text

  private:
    // What ChangeSetting and the goals replace, in both copies of each setting holder.
    struct SavedSettings;
    void SaveSettings();
    void RestoreSettings();
    std::unique_ptr<SavedSettings> mSaved;
};

// ---- the goals -----------------------------------------------------------------------------------

class ChallengeGoal_BreakBlock : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_BreakBlock() override { Listen(false); }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_BreakBlock);
    }
    bool CheckIfChallengeCompleted() override { return mComplete; }
    bool CheckIfChallengeSuccessfull() override { return mComplete; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    // A broken machine that started at BlockValue or more counts.
    void OnBlockBreak(Block* block);
    // The same by the machine's starting number.
    void CountBrokenBlock(int startValue);

    std::int32_t BlockValue = 20;
    std::int32_t BlockCount = 3;
    std::int32_t mRemaining = 0;
    bool mComplete = false;

  private:
    void Listen(bool on);
    bool mListening = false;
};

class ChallengeGoal_SnakeLength : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_SnakeLength() override { Listen(false); }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_SnakeLength);
    }
    bool CheckIfChallengeCompleted() override { return mLength >= GoalLength; }
    bool CheckIfChallengeSuccessfull() override { return mLength >= GoalLength; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void OnLengthChange(int length);

    std::int32_t GoalLength = 0;
    std::int32_t mLength = 0;
    std::int32_t mLongest = 0;

  private:
    void Listen(bool on);
    bool mListening = false;
};

class ChallengeGoal_GainScore : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_GainScore() override { Listen(false); }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_GainScore);
    }
    bool CheckIfChallengeCompleted() override { return mScore >= GainScore; }
    bool CheckIfChallengeSuccessfull() override { return mScore >= GainScore; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void OnScoreChange(int score);

    std::int32_t GainScore = 0;
    std::int32_t mScore = 0;

  private:
    void Listen(bool on);
    bool mListening = false;
};

class ChallengeGoal_SurvivalInYTimes : public ChallengeGoal_Base {
  public:
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_SurvivalInYTimes);
    }
    bool CheckIfChallengeCompleted() override { return mRemaining <= 0.0f; }
    bool CheckIfChallengeSuccessfull() override;
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeUpdate() override;

    float SurvivalTime = 0.0f;
    float mRemaining = 0.0f;
    bool mComplete = false;
};

class ChallengeGoal_DieInYTimes : public ChallengeGoal_Base {
  public:
    ChallengeGoal_DieInYTimes() { DeathIsSuccess = true; }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_DieInYTimes);
    }
    bool CheckIfChallengeCompleted() override;
    bool CheckIfChallengeSuccessfull() override;
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeUpdate() override;

    float CanUseTime = 0.0f;
    float mRemaining = 0.0f;
    bool mComplete = false;
    bool mTimeRunOut = false;

  private:
    void ResetClock();
};

class ChallengeGoal_GainScoreInYTimesWithInvincible : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_GainScoreInYTimesWithInvincible() override { Listen(false); }
    ChallengeGoal_GainScoreInYTimesWithInvincible() { NotSlowWhenFailure = true; }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_GainScoreInYTimesWithInvincible);
    }
    bool CheckIfChallengeCompleted() override { return mTimeRunOut || mScore >= GainScore; }
    bool CheckIfChallengeSuccessfull() override;
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void ChallengeUpdate() override;
    void OnScoreChange(int score);

    std::int32_t GainScore = 0;
    float CanUseTime = 0.0f;
    std::int32_t mScore = 0;
    float mRemaining = 0.0f;
    bool mTimeRunOut = false;

  private:
    void Listen(bool on);
    bool mListening = false;
};

class ChallengeGoal_MoveDistanceInYTimes : public ChallengeGoal_Base {
  public:
    ChallengeGoal_MoveDistanceInYTimes() { CanContinue = true; }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_MoveDistanceInYTimes);
    }
    bool CheckIfChallengeCompleted() override { return mComplete; }
    bool CheckIfChallengeSuccessfull() override { return mDistance >= Distance; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void ChallengeCompleted(bool success) override;
    void ChallengeUpdate() override;
    // Takes a travelled distance (a running maximum) and checks the goal.
    void TakeDistance(float distance);

    float Distance = 0.0f;
    float CanUseTime = 0.0f;
    float mDistance = 0.0f;
    float mRemaining = 0.0f;
    float mRemainingAtCompletion = 0.0f;
    bool mComplete = false;
};

class ChallengeGoal_MoveDistanceOnlyOneBall : public ChallengeGoal_Base {
  public:
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_MoveDistanceOnlyOneBall);
    }
    bool CheckIfChallengeCompleted() override { return mComplete; }
    // Won at the distance it completes at, while the snake still lives.
    bool CheckIfChallengeSuccessfull() override;
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeUpdate() override;
    void TakeDistance(float distance);

    float Distance = 0.0f;
    float mDistance = 0.0f;
    bool mComplete = false;
};

class ChallengeGoal_FormARow : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_FormARow() override { Listen(false); }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_FormARow);
    }
    bool CheckIfChallengeCompleted() override { return mValue >= GoalLength; }
    bool CheckIfChallengeSuccessfull() override { return mValue >= GoalLength; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void OnLengthChange(int length);

    std::int32_t GoalLength = 0;
    std::int32_t mValue = 0;

  private:
    void Listen(bool on);
    bool mListening = false;
};

class ChallengeGoal_Convene : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_Convene() override { Listen(false); }
    [[nodiscard]] int Kind() const override { return static_cast<int>(ChallengeType::ChallengeGoal_Convene); }
    bool CheckIfChallengeCompleted() override { return mCollected >= NeedConvene; }
    bool CheckIfChallengeSuccessfull() override { return mCollected >= NeedConvene; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void OnEatFood(int value);

    std::int32_t NeedConvene = 0;
    std::int32_t mCollected = 0;

  private:
    void Listen(bool on);
    bool mListening = false;
};

class ChallengeGoal_MoveDistance : public ChallengeGoal_Base {
  public:
    // The forward speed cap of a distance run, in world units per second.
    static constexpr float kSpeedMax = 6.1f;

    ChallengeGoal_MoveDistance() { CanContinue = true; }
    [[nodiscard]] int Kind() const override {
        return static_cast<int>(ChallengeType::ChallengeGoal_MoveDistance);
    }
    bool CheckIfChallengeCompleted() override { return mDistance >= Distance; }
    bool CheckIfChallengeSuccessfull() override { return mDistance >= Distance; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override;
    float GetCompleted() override;
    void Init(const ChallengeData& data) override;
    void Clone(const ChallengeGoal_Base& other) override;
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeUpdate() override;
    void TakeDistance(float distance);

    float Distance = 0.0f;
    float mDistance = 0.0f;
    bool mComplete = false;

  private:
    void CapSpeed();
};

// The open score run: only the snake's death ends it, and it is always won.
class ChallengeGoal_BestScore : public ChallengeGoal_Base {
  public:
    ~ChallengeGoal_BestScore() override { Listen(false); }
    [[nodiscard]] int Kind() const override { return -1; }
    bool CheckIfChallengeCompleted() override { return false; }
    bool CheckIfChallengeSuccessfull() override { return true; }
    std::string_view GetProgressionText() override;
    std::string_view GetMissionText() override { return "Gain Score"; }
    void ChallengeStart() override;
    void ChallengeContinue() override;
    void ChallengeEnd() override;
    void OnScoreChange(int score);

    std::int32_t mScore = 0;

  private:
    void Listen(bool on);
    bool mListening = false;
};

// A new goal of the class the type names; null for a value outside the enumeration.
[[nodiscard]] std::unique_ptr<ChallengeGoal_Base> MakeChallengeGoal(ChallengeType type);
// A new goal of the same class as `other` (BestScore included), not yet cloned from it.
[[nodiscard]] std::unique_ptr<ChallengeGoal_Base> MakeChallengeGoalLike(const ChallengeGoal_Base& other);

}  // namespace game
