/*
 * Implements the rules of the challenges: what each one changes in the game, how it measures
 * progress and what it tells the player. Starting or continuing a goal first calls ChangeSetting,
 * which saves the shared snake, spawn and award settings before overwriting them; RestoreSettings
 * puts them back. Progress then arrives through Messenger handlers that Listen turns on and off,
 * or through ChallengeUpdate, which reads the frame time or the main snake's distance. Both ways
 * end in NotifyChallengeUpdate, once the goal's counters and flags are up to date. The factory at
 * the end makes goals by type or by the kind of an existing one.
 */
#include "game/modes/challenge_goal_base.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/data/spawn_setting.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_setting.h"
#include "game/world/block.h"

namespace game {

namespace {

// Room reserved once for the progress and mission texts. The getters clear and refill the same
// strings, which keeps their capacity, so later texts of up to 64 characters need no new
// allocation for them.
constexpr std::size_t kTextRoom = 64;

// A goal of zero or less gives 0 instead of a division by zero. There is no upper limit: 12 done
// of 10 gives 1.2, so a caller that needs at most 1 has to clamp first.
float Share(float done, float goal) {
    return goal > 0.0f ? done / goal : 0.0f;
}

// Both copies of one value of a setting holder.
template <class T>
struct Both {
    T panel{};
    T table{};
};

}  // namespace

// ---- settings saved and put back ----------------------------------------------------------------

struct ChallengeGoal_Base::SavedSettings {
    // The has flags record whether a holder existed when the values were read. Without them, a
    // holder created later would be given the defaults below, such as a length of 0, as if they
    // had been saved.
    bool hasSnake = false;
    Both<std::int32_t> defaultLength;
    Both<bool> invincible;
    Both<float> speedMin, speedMax;
    Both<SnakeVerticalSpeedMode> speedMode;
    bool reverse = false;

    bool hasSpawn = false;
    Both<bool> warmUp, hole, noFood;

    bool hasAward = false;
    bool awardBlock = true;
};

ChallengeGoal_Base::ChallengeGoal_Base() {
    mText.reserve(kTextRoom);
    mMission.reserve(kTextRoom);
}

// Defined here, where SavedSettings is complete, because the smart pointer that owns it must be
// able to delete it.
ChallengeGoal_Base::~ChallengeGoal_Base() = default;

void ChallengeGoal_Base::SaveSettings() {
    // Saved once per start or continue: the goal's own changes after ChangeSetting must not be
    // taken for the values to go back to.
    if (mSaved) return;
    mSaved = std::make_unique<SavedSettings>();
    SavedSettings& s = *mSaved;
    if (const SnakeSetting* snake = SnakeSetting::Instance()) {
        s.hasSnake = true;
        s.defaultLength = {snake->Panel.DefaultLength, snake->Table.DefaultLength};
        s.invincible = {snake->Panel.AlwaysInvincible, snake->Table.AlwaysInvincible};
        s.speedMin = {snake->Panel.SnakeVerticalSpeedMin, snake->Table.SnakeVerticalSpeedMin};
        s.speedMax = {snake->Panel.SnakeVerticalSpeedMax, snake->Table.SnakeVerticalSpeedMax};
        s.speedMode = {snake->Panel.SnakeVerticalSpeedMode, snake->Table.SnakeVerticalSpeedMode};
        s.reverse = snake->IsReverse;
    }
    if (const SpawnSetting* spawn = SpawnSetting::Instance()) {
        s.hasSpawn = true;
        s.warmUp = {spawn->Panel.HasWarmSection, spawn->Table.HasWarmSection};
        s.hole = {spawn->Panel.SetHole, spawn->Table.SetHole};
        s.noFood = {spawn->Panel.NoFood, spawn->Table.NoFood};
    }
    if (const AwardBlockManager* award = AwardBlockManager::Instance()) {
        s.hasAward = true;
        s.awardBlock = award->mHasAwardBlock;
    }
}

// Without a snapshot this does nothing, so a second call in a row is harmless. A holder is written
// only if it exists now and also existed when the values were saved. Dropping mSaved at the end
// lets the next ChangeSetting take a fresh snapshot; if it stayed, changes made between two
// challenges would be undone with old values.
void ChallengeGoal_Base::RestoreSettings() {
    if (!mSaved) return;
    const SavedSettings& s = *mSaved;
    if (SnakeSetting* snake = SnakeSetting::Instance(); snake && s.hasSnake) {
        // Panel and Table are written one by one, so that two copies which held different values
        // before the challenge hold them again afterwards.
        snake->Panel.DefaultLength = s.defaultLength.panel;
        snake->Table.DefaultLength = s.defaultLength.table;
        snake->Panel.AlwaysInvincible = s.invincible.panel;
        snake->Table.AlwaysInvincible = s.invincible.table;
        snake->Panel.SnakeVerticalSpeedMin = s.speedMin.panel;
        snake->Table.SnakeVerticalSpeedMin = s.speedMin.table;
        snake->Panel.SnakeVerticalSpeedMax = s.speedMax.panel;
        snake->Table.SnakeVerticalSpeedMax = s.speedMax.table;
        snake->Panel.SnakeVerticalSpeedMode = s.speedMode.panel;
        snake->Table.SnakeVerticalSpeedMode = s.speedMode.table;
        snake->IsReverse = s.reverse;
    }
    if (SpawnSetting* spawn = SpawnSetting::Instance(); spawn && s.hasSpawn) {
        spawn->Panel.HasWarmSection = s.warmUp.panel;
        spawn->Table.HasWarmSection = s.warmUp.table;
        spawn->Panel.SetHole = s.hole.panel;
        spawn->Table.SetHole = s.hole.table;
        spawn->Panel.NoFood = s.noFood.panel;
        spawn->Table.NoFood = s.noFood.table;
    }
    if (AwardBlockManager* award = AwardBlockManager::Instance(); award && s.hasAward) {
        award->SetHasAwardBlock(s.awardBlock);
    }
    mSaved.reset();
}

// Pushes the goal's settings into the shared holders. The snapshot has to come first, since the
// lines after it overwrite the values that RestoreSettings needs. Goals with changes of their own,
// such as the speed mode or mirrored steering, make them after this call for the same reason.
void ChallengeGoal_Base::ChangeSetting() {
    SaveSettings();
    if (AwardBlockManager* award = AwardBlockManager::Instance()) award->SetHasAwardBlock(HasAwardBlock);
    SpawnSetting* spawn = SpawnSetting::Instance();
    if (spawn) {
        spawn->SetHasWarmUpSection(HasWarmUpSection);
        spawn->SetSetHole(SetHole);
        spawn->SetNoFood(NoFood);
    }
    SnakeSetting* snake = SnakeSetting::Instance();
    // The award and spawn settings are already applied at this point, so a missing SnakeSetting
    // drops only the snake's part.
    if (!snake) return;
    snake->SetAlwaysInvincible(SnakeInvincible);
    mOldSpeedMin = snake->SnakeVerticalSpeedMin();
    mOldSpeedMax = snake->SnakeVerticalSpeedMax();
    if (IsSuperSpeed) {
        // SuperSpeedLevel counts from 1 and the array from 0. The clamp makes a level of 0 use the
        // first entry and a level past the end use the last.
        const int level = std::clamp(SuperSpeedLevel, 1, static_cast<int>(mSuperSpeed.size()));
        const float cell = spawn ? spawn->Cell().length : 1.0f;
        // The array entries are multiplied by the cell length, taken as 1 without spawn settings.
        // With a cell length of 2, an entry of 5 and a range of 1, v is 10 and the limits become 9
        // and 11.
        const float v = cell * mSuperSpeed[static_cast<std::size_t>(level - 1)];
        snake->SetSnakeVerticalSpeedMin(v - mSuperSpeedRange);
        snake->SetSnakeVerticalSpeedMax(v + mSuperSpeedRange);
    }
    if (ChangeSnakeLength) {
        mOldSnakeLength = snake->DefaultLength();
        snake->SetDefaultLength(SnakeLength);
    }
}

// ---- shared helpers ------------------------------------------------------------------------------

void ChallengeGoal_Base::Init(const ChallengeData& data) {
    // Takes the columns that all kinds share; a kind's own Init calls this and then reads the
    // columns it needs. MissionText lands in ChallengeInfo. A field added here belongs in Clone as
    // well, or copied goals lose it.
    ID = data.ID;
    HasAwardBlock = data.HasAwardBlock;
    HasWarmUpSection = data.HasWarmUpSection;
    SnakeInvincible = data.SnakeInvincible;
    IsSuperSpeed = data.IsSuperSpeed;
    ChangeSnakeLength = data.ChangeSnakeLength;
    SuperSpeedLevel = data.SuperSpeedLevel;
    SnakeLength = data.SnakeLength;
    ChallengeName = data.ChallengeName;
    ChallengeInfo = data.MissionText;
    SetHole = data.SetHole;
    NoFood = data.NoFood;
}

// Copies the definition of the goal, not its progress or its saved settings. The kinds add their
// own fields after a dynamic_cast, so a source of another kind fills only this shared part and
// leaves the rest as it was.
void ChallengeGoal_Base::Clone(const ChallengeGoal_Base& other) {
    ID = other.ID;
    HasAwardBlock = other.HasAwardBlock;
    HasWarmUpSection = other.HasWarmUpSection;
    SnakeInvincible = other.SnakeInvincible;
    IsSuperSpeed = other.IsSuperSpeed;
    ChangeSnakeLength = other.ChangeSnakeLength;
    SuperSpeedLevel = other.SuperSpeedLevel;
    SnakeLength = other.SnakeLength;
    ChallengeName = other.ChallengeName;
    ChallengeInfo = other.ChallengeInfo;
    SetHole = other.SetHole;
    NoFood = other.NoFood;
}

// Rounds up, so the clock reads 00:00 only when no time is left: 59.2 becomes 60 and shows as
// 01:00. Negative time counts as 0. Whole hours are dropped: 3725 seconds leave 125 and show as
// 02:05. The text is appended, so the caller decides what stands before it.
void ChallengeGoal_Base::AppendTimeText(std::string& out, float seconds) {
    const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0f)));
    const long long inHour = whole % 3600;
    fmt::format_to(std::back_inserter(out), "{0:02d}:{1:02d}", inHour / 60, inHour % 60);
}

std::string ChallengeGoal_Base::GetTimeText(float seconds) {
    std::string s;
    AppendTimeText(s, seconds);
    return s;
}

Snake* ChallengeGoal_Base::MainSnake() {
    SnakeManager* snakes = SnakeManager::Instance();
    return snakes ? snakes->MainSnake() : nullptr;
}

// Also false when there is no manager or no main snake. A chain without sausages counts as lost
// even if IsDeath does not say so yet.
bool ChallengeGoal_Base::MainSnakeAlive() {
    const Snake* snake = MainSnake();
    return snake && !snake->IsDeath() && snake->SnakeLength() > 0;
}

// A missing snake reads as 0. The distance goals keep the largest value they have seen, so that 0
// costs no progress already made.
float ChallengeGoal_Base::MainSnakeDistance() {
    Snake* snake = MainSnake();
    return snake ? snake->Distance() : 0.0f;
}

// This and the next three setters write straight into the shared SnakeSetting, or do nothing
// without one. They save nothing themselves, so they must follow ChangeSetting; otherwise the
// snapshot would hold the goal's value as the one to go back to.
void ChallengeGoal_Base::SetDefaultLength(std::int32_t length) {
    if (SnakeSetting* s = SnakeSetting::Instance()) s->SetDefaultLength(length);
}
void ChallengeGoal_Base::SetSpeedMode(SnakeVerticalSpeedMode mode) {
    if (SnakeSetting* s = SnakeSetting::Instance()) s->SetSnakeVerticalSpeedMode(mode);
}
void ChallengeGoal_Base::SetSpeedMax(float max) {
    if (SnakeSetting* s = SnakeSetting::Instance()) s->SetSnakeVerticalSpeedMax(max);
}
void ChallengeGoal_Base::SetReverse(bool on) {
    if (SnakeSetting* s = SnakeSetting::Instance()) s->IsReverse = on;
}
float ChallengeGoal_Base::SpeedMin() {
    const SnakeSetting* s = SnakeSetting::Instance();
    return s ? s->SnakeVerticalSpeedMin() : 0.0f;
}
float ChallengeGoal_Base::SpeedMax() {
    const SnakeSetting* s = SnakeSetting::Instance();
    return s ? s->SnakeVerticalSpeedMax() : 0.0f;
}

// ---- break machines ------------------------------------------------------------------------------

void ChallengeGoal_BreakBlock::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    BlockValue = data.BlockValue;
    BlockCount = data.BlockCount;
}
void ChallengeGoal_BreakBlock::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_BreakBlock*>(&other)) {
        BlockValue = o->BlockValue;
        BlockCount = o->BlockCount;
    }
}
// mListening makes the call repeatable: a continue without an end in between does not register the
// handler a second time, which could count one machine twice, and turning it off before any start
// does nothing. Messenger is given this object's address, so the handler has to be removed before
// the goal is destroyed.
void ChallengeGoal_BreakBlock::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        Messenger::AddListener<MsgType::OnBlockBreak>(this, &ChallengeGoal_BreakBlock::OnBlockBreak);
    } else {
        Messenger::RemoveListener<MsgType::OnBlockBreak>(this, &ChallengeGoal_BreakBlock::OnBlockBreak);
    }
}
void ChallengeGoal_BreakBlock::ChallengeStart() {
    ChangeSetting();
    mRemaining = BlockCount;
    mComplete = false;
    Listen(true);
}
// Leaves mRemaining and mComplete alone, so machines broken before the revive still count. The
// settings and the listener are set up again because ChallengeEnd may have run in between.
void ChallengeGoal_BreakBlock::ChallengeContinue() {
    ChangeSetting();
    Listen(true);
}
void ChallengeGoal_BreakBlock::ChallengeEnd() {
    // Stops listening first, so that a message set off by the rest of the ending cannot change the
    // progress.
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
void ChallengeGoal_BreakBlock::OnBlockBreak(Block* block) {
    if (block) CountBrokenBlock(block->CurrentMaxValue);
}
// A machine counts if it started with at least BlockValue: with BlockValue 20, a 19 is ignored and
// a 20 counts. With BlockCount 3, the third such machine takes mRemaining to 0 and completes the
// goal, and further breaks are ignored. The flag is set before the notification, so whoever is
// told sees a finished goal.
void ChallengeGoal_BreakBlock::CountBrokenBlock(int startValue) {
    if (mComplete || startValue < BlockValue) return;
    --mRemaining;
    if (mRemaining <= 0) mComplete = true;
    NotifyChallengeUpdate();
}
// The number done is derived from what remains: 5 wanted and 2 remaining show as 3/5. BlockCount
// must not be negative, since std::clamp needs its lower bound not to exceed the upper. The view
// points into mText and holds only until the next call, as with the other text getters.
std::string_view ChallengeGoal_BreakBlock::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0}/{1}", std::clamp(BlockCount - mRemaining, 0, BlockCount),
                   BlockCount);
    return mText;
}
std::string_view ChallengeGoal_BreakBlock::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Break {0} Machines", BlockCount);
    return mMission;
}
float ChallengeGoal_BreakBlock::GetCompleted() {
    return Share(static_cast<float>(std::clamp(BlockCount - mRemaining, 0, BlockCount)),
                 static_cast<float>(BlockCount));
}

// ---- reach a length ------------------------------------------------------------------------------

void ChallengeGoal_SnakeLength::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    GoalLength = data.GoalLength;
}
void ChallengeGoal_SnakeLength::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_SnakeLength*>(&other)) GoalLength = o->GoalLength;
}
void ChallengeGoal_SnakeLength::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        Messenger::AddListener<MsgType::OnMainSnakeLengthChange>(this,
                                                                 &ChallengeGoal_SnakeLength::OnLengthChange);
    } else {
        Messenger::RemoveListener<MsgType::OnMainSnakeLengthChange>(
            this, &ChallengeGoal_SnakeLength::OnLengthChange);
    }
}
void ChallengeGoal_SnakeLength::ChallengeStart() {
    ChangeSetting();
    mLongest = 0;
    mLength = 0;
    Listen(true);
}
// Keeps both lengths, so the longest chain from before the revive still counts towards the share.
void ChallengeGoal_SnakeLength::ChallengeContinue() {
    ChangeSetting();
    Listen(true);
}
void ChallengeGoal_SnakeLength::ChallengeEnd() {
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
// Two numbers are kept because the chain can also shrink: the text shows the present length, the
// completed share uses the longest. With a goal of 20 and lengths of 8, 12 and 5, the text reads
// 5/20 and the share is 12/20, or 0.6.
void ChallengeGoal_SnakeLength::OnLengthChange(int length) {
    mLength = length;
    mLongest = std::max(mLongest, length);
    NotifyChallengeUpdate();
}
std::string_view ChallengeGoal_SnakeLength::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0}/{1}", mLength, GoalLength);
    return mText;
}
std::string_view ChallengeGoal_SnakeLength::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Form a row of {0} sausages", GoalLength);
    return mMission;
}
float ChallengeGoal_SnakeLength::GetCompleted() {
    return Share(static_cast<float>(mLongest), static_cast<float>(GoalLength));
}

// ---- score ---------------------------------------------------------------------------------------

void ChallengeGoal_GainScore::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    GainScore = data.GainScore;
}
void ChallengeGoal_GainScore::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_GainScore*>(&other)) GainScore = o->GainScore;
}
void ChallengeGoal_GainScore::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        Messenger::AddListener<MsgType::OnScoreChange>(this, &ChallengeGoal_GainScore::OnScoreChange);
    } else {
        Messenger::RemoveListener<MsgType::OnScoreChange>(this, &ChallengeGoal_GainScore::OnScoreChange);
    }
}
void ChallengeGoal_GainScore::ChallengeStart() {
    ChangeSetting();
    mScore = 0;
    Listen(true);
}
void ChallengeGoal_GainScore::ChallengeContinue() {
    ChangeSetting();
    Listen(true);
}
void ChallengeGoal_GainScore::ChallengeEnd() {
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
// The value is taken as the whole score, not as a gain, so it replaces mScore: 30 followed by 45
// leaves 45, not 75.
void ChallengeGoal_GainScore::OnScoreChange(int score) {
    mScore = score;
    NotifyChallengeUpdate();
}
std::string_view ChallengeGoal_GainScore::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0}/{1}", mScore, GainScore);
    return mText;
}
std::string_view ChallengeGoal_GainScore::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Score {0} points", GainScore);
    return mMission;
}
// The score is not capped here or in the text: 120 points for a goal of 100 give 1.2 and 120/100.
float ChallengeGoal_GainScore::GetCompleted() {
    return Share(static_cast<float>(mScore), static_cast<float>(GainScore));
}

// ---- survive -------------------------------------------------------------------------------------

void ChallengeGoal_SurvivalInYTimes::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    // UseTime is the time to hold out here, while the goals with CanUseTime read the same column
    // as the time allowed.
    SurvivalTime = data.UseTime;
}
void ChallengeGoal_SurvivalInYTimes::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_SurvivalInYTimes*>(&other))
        SurvivalTime = o->SurvivalTime;
}
void ChallengeGoal_SurvivalInYTimes::ChallengeStart() {
    ChangeSetting();
    mRemaining = SurvivalTime;
    mComplete = false;
}
void ChallengeGoal_SurvivalInYTimes::ChallengeContinue() {
    ChangeSetting();
    // The revived chain is as long as the share of the time still to survive, in whole tens.
    const float share = SurvivalTime > 0.0f ? mRemaining / SurvivalTime : 0.0f;
    const int n = static_cast<int>(share * static_cast<float>(SnakeLength));
    // Has to follow ChangeSetting, which writes the full SnakeLength when ChangeSnakeLength is
    // set. With SnakeLength 50, 60 seconds to survive and 30 left, the share is 0.5 and n is 25;
    // 25 - 5 + 10 gives 30. An n of 0 still gives 10, so the chain does not start empty.
    SetDefaultLength(n - (n % 10) + 10);
    mComplete = false;
}
// Once complete, the clock stands still but the notification still goes out on each update. The
// last step may pass zero: 0.01 seconds left and a frame of 0.016 leave -0.006, which the text
// shows as 00:00.
void ChallengeGoal_SurvivalInYTimes::ChallengeUpdate() {
    if (!mComplete) {
        mRemaining -= engine::Time::DeltaTime();
        if (mRemaining <= 0.0f) mComplete = true;
    }
    NotifyChallengeUpdate();
}
// Looks at the chain alone and not at the clock, so it is true from the start for a snake with
// sausages. The answer means a win only once the challenge is complete.
bool ChallengeGoal_SurvivalInYTimes::CheckIfChallengeSuccessfull() {
    const Snake* snake = MainSnake();
    return snake && snake->SnakeLength() > 0;
}
std::string_view ChallengeGoal_SurvivalInYTimes::GetProgressionText() {
    mText.clear();
    AppendTimeText(mText, mRemaining);
    return mText;
}
std::string_view ChallengeGoal_SurvivalInYTimes::GetMissionText() {
    mMission.assign("Survive ");
    AppendTimeText(mMission, SurvivalTime);
    mMission.push_back(' ');
    return mMission;
}
float ChallengeGoal_SurvivalInYTimes::GetCompleted() {
    return Share(SurvivalTime - mRemaining, SurvivalTime);
}

// ---- lose every sausage in time ------------------------------------------------------------------

void ChallengeGoal_DieInYTimes::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    CanUseTime = data.UseTime;
}
void ChallengeGoal_DieInYTimes::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_DieInYTimes*>(&other)) CanUseTime = o->CanUseTime;
}
// A start and a continue both give the full time again, unlike the survive goal, where a continue
// goes on with the time that was left.
void ChallengeGoal_DieInYTimes::ResetClock() {
    mRemaining = CanUseTime;
    mComplete = false;
    mTimeRunOut = false;
}
void ChallengeGoal_DieInYTimes::ChallengeStart() {
    ChangeSetting();
    ResetClock();
}
void ChallengeGoal_DieInYTimes::ChallengeContinue() {
    ChangeSetting();
    ResetClock();
    // Reports the fresh clock at once instead of waiting for the next update; it also takes the
    // current frame's time off it.
    ChallengeUpdate();
}
void ChallengeGoal_DieInYTimes::ChallengeUpdate() {
    if (!mComplete) {
        mRemaining -= engine::Time::DeltaTime();
        if (mRemaining <= 0.0f) {
            mComplete = true;
            // Tells an expired clock from a death when success is checked, and stays set until
            // ResetClock clears it.
            mTimeRunOut = true;
        }
    }
    NotifyChallengeUpdate();
}
// A death is read from the snake on each call and does not set mComplete; either of the two ends
// the challenge.
bool ChallengeGoal_DieInYTimes::CheckIfChallengeCompleted() {
    const Snake* snake = MainSnake();
    return mComplete || (snake && snake->IsDeath());
}
// Losing the chain is the aim, so it must be empty before the time is up. A snake that dies with
// sausages left fails, and so does one that is emptied after the clock has run out.
bool ChallengeGoal_DieInYTimes::CheckIfChallengeSuccessfull() {
    const Snake* snake = MainSnake();
    return !mTimeRunOut && snake && snake->SnakeLength() <= 0;
}
std::string_view ChallengeGoal_DieInYTimes::GetProgressionText() {
    mText.clear();
    AppendTimeText(mText, mRemaining);
    return mText;
}
std::string_view ChallengeGoal_DieInYTimes::GetMissionText() {
    mMission.assign("Death in ");
    AppendTimeText(mMission, CanUseTime);
    return mMission;
}

// ---- score in time, invincible -------------------------------------------------------------------

void ChallengeGoal_GainScoreInYTimesWithInvincible::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    GainScore = data.GainScore;
    CanUseTime = data.UseTime;
}
void ChallengeGoal_GainScoreInYTimesWithInvincible::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_GainScoreInYTimesWithInvincible*>(&other)) {
        GainScore = o->GainScore;
        CanUseTime = o->CanUseTime;
    }
}
void ChallengeGoal_GainScoreInYTimesWithInvincible::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    using Self = ChallengeGoal_GainScoreInYTimesWithInvincible;
    if (on) {
        Messenger::AddListener<MsgType::OnScoreChange>(this, &Self::OnScoreChange);
    } else {
        Messenger::RemoveListener<MsgType::OnScoreChange>(this, &Self::OnScoreChange);
    }
}
void ChallengeGoal_GainScoreInYTimesWithInvincible::ChallengeStart() {
    ChangeSetting();
    mTimeRunOut = false;
    mRemaining = CanUseTime;
    mScore = 0;
    Listen(true);
}
// The time starts over in full but mScore is kept, so points made before the revive still count
// until the next score message replaces them.
void ChallengeGoal_GainScoreInYTimesWithInvincible::ChallengeContinue() {
    ChangeSetting();
    Listen(true);
    mTimeRunOut = false;
    mRemaining = CanUseTime;
}
void ChallengeGoal_GainScoreInYTimesWithInvincible::ChallengeEnd() {
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
void ChallengeGoal_GainScoreInYTimesWithInvincible::ChallengeUpdate() {
    if (!mTimeRunOut && mScore < GainScore) {
        mRemaining -= engine::Time::DeltaTime();
        if (mRemaining <= 0.0f) mTimeRunOut = true;
    }
    NotifyChallengeUpdate();
}
void ChallengeGoal_GainScoreInYTimesWithInvincible::OnScoreChange(int score) {
    mScore = score;
    NotifyChallengeUpdate();
}
// An expired clock rules out success until the next start or continue, so points that arrive after
// the end of time do not win. Enough points with a lost chain do not win either.
bool ChallengeGoal_GainScoreInYTimesWithInvincible::CheckIfChallengeSuccessfull() {
    return !mTimeRunOut && MainSnakeAlive() && mScore >= GainScore;
}
std::string_view ChallengeGoal_GainScoreInYTimesWithInvincible::GetProgressionText() {
    mText.clear();
    // The score is capped for display only: 130 points of 100 with 11.4 seconds left read 100/100
    // and, on the second line, 00:12.
    fmt::format_to(std::back_inserter(mText), "{0}/{1}\n", std::min(mScore, GainScore), GainScore);
    AppendTimeText(mText, mRemaining);
    return mText;
}
std::string_view ChallengeGoal_GainScoreInYTimesWithInvincible::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Get {0} points in less than {1} seconds", GainScore,
                   CanUseTime);
    return mMission;
}

// ---- distance in time ----------------------------------------------------------------------------

void ChallengeGoal_MoveDistanceInYTimes::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    Distance = data.Distance;
    CanUseTime = data.UseTime;
}
void ChallengeGoal_MoveDistanceInYTimes::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_MoveDistanceInYTimes*>(&other)) {
        Distance = o->Distance;
        CanUseTime = o->CanUseTime;
    }
}
void ChallengeGoal_MoveDistanceInYTimes::ChallengeStart() {
    ChangeSetting();
    mDistance = 0.0f;
    mComplete = false;
    mRemaining = CanUseTime;
    // Turned on again because ChallengeCompleted may have turned it off in an earlier run of the
    // same goal.
    CanContinue = true;
    SetSpeedMode(SnakeVerticalSpeedMode::ComputeByDistance);
}
void ChallengeGoal_MoveDistanceInYTimes::ChallengeContinue() {
    ChangeSetting();
    // Goes on with the time noted by ChallengeCompleted, which therefore has to run before a
    // continue. mDistance is kept as it was.
    mRemaining = mRemainingAtCompletion;
    mComplete = false;
    SetSpeedMode(SnakeVerticalSpeedMode::ComputeByDistance);
}
void ChallengeGoal_MoveDistanceInYTimes::ChallengeEnd() {
    ChallengeGoal_Base::ChallengeEnd();
}
// The result passed in does not matter; the time left is noted either way. With none left, a
// continue would end again on its first update, so it is ruled out.
void ChallengeGoal_MoveDistanceInYTimes::ChallengeCompleted(bool) {
    mRemainingAtCompletion = mRemaining;
    if (mRemainingAtCompletion <= 0.0f) CanContinue = false;
}
void ChallengeGoal_MoveDistanceInYTimes::ChallengeUpdate() {
    if (!mComplete) {
        // Distance is taken before time, so arriving in the last frame counts: with 0.01 seconds
        // left and a frame of 0.016, reaching the goal skips the clock and mRemaining stays above
        // zero.
        TakeDistance(MainSnakeDistance());
        if (!mComplete) {
            mRemaining -= engine::Time::DeltaTime();
            if (mRemaining <= 0.0f) mComplete = true;
        }
    }
    NotifyChallengeUpdate();
}
// Keeps the largest distance, so a revived snake that reports a smaller one does not lose ground.
// Reaching Distance exactly is enough, and after completion the value is frozen.
void ChallengeGoal_MoveDistanceInYTimes::TakeDistance(float distance) {
    if (mComplete) return;
    mDistance = std::max(mDistance, distance);
    if (mDistance >= Distance) mComplete = true;
}
std::string_view ChallengeGoal_MoveDistanceInYTimes::GetProgressionText() {
    mText.clear();
    // Distances are rounded to whole meters for display, so 99.6 of 100 already reads 100m/100m
    // although the goal is not yet complete.
    fmt::format_to(std::back_inserter(mText), "{0:.0f}m/{1:.0f}m\n", mDistance, Distance);
    AppendTimeText(mText, mRemaining);
    return mText;
}
std::string_view ChallengeGoal_MoveDistanceInYTimes::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Move {0} meters in less than {1} seconds", Distance,
                   CanUseTime);
    return mMission;
}
float ChallengeGoal_MoveDistanceInYTimes::GetCompleted() {
    return Share(mDistance, Distance);
}

// ---- distance with one sausage -------------------------------------------------------------------

void ChallengeGoal_MoveDistanceOnlyOneBall::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    Distance = data.Distance;
}
void ChallengeGoal_MoveDistanceOnlyOneBall::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_MoveDistanceOnlyOneBall*>(&other))
        Distance = o->Distance;
}
void ChallengeGoal_MoveDistanceOnlyOneBall::ChallengeStart() {
    ChangeSetting();
    mDistance = 0.0f;
    mComplete = false;
}
void ChallengeGoal_MoveDistanceOnlyOneBall::ChallengeUpdate() {
    TakeDistance(MainSnakeDistance());
    NotifyChallengeUpdate();
}
void ChallengeGoal_MoveDistanceOnlyOneBall::TakeDistance(float distance) {
    if (mComplete) return;
    mDistance = std::max(mDistance, distance);
    if (mDistance >= Distance) mComplete = true;
}
// Asks for a living snake as well as the distance, so a chain that gets there and is then lost
// does not win.
bool ChallengeGoal_MoveDistanceOnlyOneBall::CheckIfChallengeSuccessfull() {
    return MainSnakeAlive() && mDistance >= Distance;
}
std::string_view ChallengeGoal_MoveDistanceOnlyOneBall::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0:.0f}m/{1:.0f}m", mDistance, Distance);
    return mText;
}
std::string_view ChallengeGoal_MoveDistanceOnlyOneBall::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Move {0} meters", Distance);
    return mMission;
}
float ChallengeGoal_MoveDistanceOnlyOneBall::GetCompleted() {
    return Share(mDistance, Distance);
}

// ---- a length with mirrored steering -------------------------------------------------------------

void ChallengeGoal_FormARow::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    GoalLength = data.GoalLength;
}
void ChallengeGoal_FormARow::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_FormARow*>(&other)) GoalLength = o->GoalLength;
}
void ChallengeGoal_FormARow::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        Messenger::AddListener<MsgType::OnMainSnakeLengthChange>(this,
                                                                 &ChallengeGoal_FormARow::OnLengthChange);
    } else {
        Messenger::RemoveListener<MsgType::OnMainSnakeLengthChange>(this,
                                                                    &ChallengeGoal_FormARow::OnLengthChange);
    }
}
void ChallengeGoal_FormARow::ChallengeStart() {
    ChangeSetting();
    mValue = 0;
    // Mirrored steering is switched on after ChangeSetting, so the snapshot holds the earlier
    // value. A continue sets it again, since the settings may have been put back meanwhile.
    SetReverse(true);
    Listen(true);
}
void ChallengeGoal_FormARow::ChallengeContinue() {
    ChangeSetting();
    SetReverse(true);
    Listen(true);
}
void ChallengeGoal_FormARow::ChallengeEnd() {
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
// Follows the present length and, unlike ChallengeGoal_SnakeLength, keeps no longest value. With a
// goal of 20, a length of 25 counts as 20, and shrinking to 15 lowers the share to 0.75.
void ChallengeGoal_FormARow::OnLengthChange(int length) {
    mValue = std::min(length, GoalLength);
    NotifyChallengeUpdate();
}
std::string_view ChallengeGoal_FormARow::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0}/{1}", mValue, GoalLength);
    return mText;
}
std::string_view ChallengeGoal_FormARow::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Form a row of {0} sausages", GoalLength);
    return mMission;
}
float ChallengeGoal_FormARow::GetCompleted() {
    return Share(static_cast<float>(mValue), static_cast<float>(GoalLength));
}

// ---- eat food ------------------------------------------------------------------------------------

void ChallengeGoal_Convene::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    // The number of sausages to eat comes from the GainScore column; this kind has no column of
    // its own.
    NeedConvene = data.GainScore;
}
void ChallengeGoal_Convene::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_Convene*>(&other)) NeedConvene = o->NeedConvene;
}
void ChallengeGoal_Convene::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        Messenger::AddListener<MsgType::OnMainSnakeEatFood>(this, &ChallengeGoal_Convene::OnEatFood);
    } else {
        Messenger::RemoveListener<MsgType::OnMainSnakeEatFood>(this, &ChallengeGoal_Convene::OnEatFood);
    }
}
void ChallengeGoal_Convene::ChallengeStart() {
    ChangeSetting();
    Listen(true);
    mCollected = 0;
}
void ChallengeGoal_Convene::ChallengeContinue() {
    ChangeSetting();
    Listen(true);
}
void ChallengeGoal_Convene::ChallengeEnd() {
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
// Adds up what each piece of food is worth. Negative values count as 0, so progress never falls,
// and the sum stops at the goal: 18 collected plus 5 with 20 needed gives 20, which keeps the
// share at 1 or less.
void ChallengeGoal_Convene::OnEatFood(int value) {
    mCollected = std::min(mCollected + std::max(value, 0), NeedConvene);
    NotifyChallengeUpdate();
}
std::string_view ChallengeGoal_Convene::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0}/{1}", mCollected, NeedConvene);
    return mText;
}
std::string_view ChallengeGoal_Convene::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Convene {0} sausages", NeedConvene);
    return mMission;
}
float ChallengeGoal_Convene::GetCompleted() {
    return Share(static_cast<float>(mCollected), static_cast<float>(NeedConvene));
}

// ---- distance ------------------------------------------------------------------------------------

void ChallengeGoal_MoveDistance::Init(const ChallengeData& data) {
    ChallengeGoal_Base::Init(data);
    Distance = data.Distance;
}
void ChallengeGoal_MoveDistance::Clone(const ChallengeGoal_Base& other) {
    ChallengeGoal_Base::Clone(other);
    if (const auto* o = dynamic_cast<const ChallengeGoal_MoveDistance*>(&other)) Distance = o->Distance;
}
// Must come after ChangeSetting: with IsSuperSpeed on, that call writes its own upper limit, and
// the last write is the one that holds. The lower limit is left alone.
void ChallengeGoal_MoveDistance::CapSpeed() {
    SetSpeedMax(kSpeedMax);
    SetSpeedMode(SnakeVerticalSpeedMode::ComputeByDistance);
}
void ChallengeGoal_MoveDistance::ChallengeStart() {
    ChangeSetting();
    mDistance = 0.0f;
    mComplete = false;
    CapSpeed();
}
// The distance and mComplete stay, but the speed limit is applied again because ChangeSetting may
// just have written another one.
void ChallengeGoal_MoveDistance::ChallengeContinue() {
    ChangeSetting();
    CapSpeed();
}
void ChallengeGoal_MoveDistance::ChallengeUpdate() {
    TakeDistance(MainSnakeDistance());
    NotifyChallengeUpdate();
}
// The first distance at or past the goal is kept and later ones are ignored: with a goal of 500,
// readings of 498 and 503 leave 503, and the share stays at 503/500.
void ChallengeGoal_MoveDistance::TakeDistance(float distance) {
    if (mComplete) return;
    mDistance = std::max(mDistance, distance);
    if (mDistance >= Distance) mComplete = true;
}
std::string_view ChallengeGoal_MoveDistance::GetProgressionText() {
    mText.clear();
    fmt::format_to(std::back_inserter(mText), "{0:.0f}m/{1:.0f}m", mDistance, Distance);
    return mText;
}
std::string_view ChallengeGoal_MoveDistance::GetMissionText() {
    mMission.clear();
    fmt::format_to(std::back_inserter(mMission), "Move {0} meters", Distance);
    return mMission;
}
float ChallengeGoal_MoveDistance::GetCompleted() {
    return Share(mDistance, Distance);
}

// ---- best score ----------------------------------------------------------------------------------

void ChallengeGoal_BestScore::Listen(bool on) {
    if (on == mListening) return;
    mListening = on;
    if (on) {
        Messenger::AddListener<MsgType::OnScoreChange>(this, &ChallengeGoal_BestScore::OnScoreChange);
    } else {
        Messenger::RemoveListener<MsgType::OnScoreChange>(this, &ChallengeGoal_BestScore::OnScoreChange);
    }
}
void ChallengeGoal_BestScore::ChallengeStart() {
    ChangeSetting();
    mScore = 0;
    Listen(true);
}
void ChallengeGoal_BestScore::ChallengeContinue() {
    ChangeSetting();
    Listen(true);
}
void ChallengeGoal_BestScore::ChallengeEnd() {
    Listen(false);
    ChallengeGoal_Base::ChallengeEnd();
}
// There is no target to compare with, so the handler only stores the whole score and passes the
// news on.
void ChallengeGoal_BestScore::OnScoreChange(int score) {
    mScore = score;
    NotifyChallengeUpdate();
}
std::string_view ChallengeGoal_BestScore::GetProgressionText() {
    mText.clear();
    // The text stays empty until the first point, so no lone 0 is shown.
    if (mScore > 0) fmt::format_to(std::back_inserter(mText), "{0}", mScore);
    return mText;
}

// ---- the factory ---------------------------------------------------------------------------------

std::unique_ptr<ChallengeGoal_Base> MakeChallengeGoal(ChallengeType type) {
    // There is no default case, so a compiler can warn when a new type is added without a goal.
    switch (type) {
        case ChallengeType::ChallengeGoal_BreakBlock:
            return std::make_unique<ChallengeGoal_BreakBlock>();
        case ChallengeType::ChallengeGoal_SnakeLength:
            return std::make_unique<ChallengeGoal_SnakeLength>();
        case ChallengeType::ChallengeGoal_GainScore:
            return std::make_unique<ChallengeGoal_GainScore>();
        case ChallengeType::ChallengeGoal_SurvivalInYTimes:
            return std::make_unique<ChallengeGoal_SurvivalInYTimes>();
        case ChallengeType::ChallengeGoal_DieInYTimes:
            return std::make_unique<ChallengeGoal_DieInYTimes>();
        case ChallengeType::ChallengeGoal_GainScoreInYTimesWithInvincible:
            return std::make_unique<ChallengeGoal_GainScoreInYTimesWithInvincible>();
        case ChallengeType::ChallengeGoal_MoveDistanceInYTimes:
            return std::make_unique<ChallengeGoal_MoveDistanceInYTimes>();
        case ChallengeType::ChallengeGoal_MoveDistanceOnlyOneBall:
            return std::make_unique<ChallengeGoal_MoveDistanceOnlyOneBall>();
        case ChallengeType::ChallengeGoal_FormARow:
            return std::make_unique<ChallengeGoal_FormARow>();
        case ChallengeType::ChallengeGoal_Convene:
            return std::make_unique<ChallengeGoal_Convene>();
        case ChallengeType::ChallengeGoal_MoveDistance:
            return std::make_unique<ChallengeGoal_MoveDistance>();
    }
    // Reached only by a number outside the enum, for instance from a cast, so callers have to be
    // ready for null.
    return nullptr;
}

std::unique_ptr<ChallengeGoal_Base> MakeChallengeGoalLike(const ChallengeGoal_Base& other) {
    // A negative kind means the best score goal, which has no ChallengeType and so cannot come
    // from the factory above. The new goal has the same class but default fields; Clone has to
    // fill them in.
    if (other.Kind() < 0) return std::make_unique<ChallengeGoal_BestScore>();
    return MakeChallengeGoal(static_cast<ChallengeType>(other.Kind()));
}

}  // namespace game
