/*
 * Runs one challenge from choice to end screen. A choice builds a goal; starting it puts the
 * goal's settings in force, resets the world and opens the start dialog. While the game runs,
 * LateUpdate advances and judges the goal, and the verdict arms a countdown that Update finishes
 * by stopping the challenge and opening the matching screen. Two flags tie this together:
 * mIsChallenge means the run is still being judged, mApplied means the goal's settings are in
 * force and must be undone. The goal outlives the stop, so the end screen can name it and a revive
 * can continue it.
 */
#include "game/modes/challenge_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "game/audio/vibration/vibrate_controller.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/core/time_controller.h"
#include "game/data/data_manager.h"
#include "game/data/game_statistics.h"
#include "game/data/stored_records.h"
#include "game/data/user_local_data.h"
#include "game/host/ads_controller.h"
#include "game/host/flurry_manager.h"
#include "game/modes/challenge_host.h"
#include "game/modes/mode_host.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 5> kGroupNames{"Easy Mode", "Normal Mode", "Hard Mode", "Crazy Mode",
                                                      "Hell Mode"};
constexpr int kGroupSize = 8;

// Not owned: the installer keeps the host alive for as long as it is installed. Null selects the
// built-in host.
ChallengeHost* sInstalledHost = nullptr;

void HideBanner() {
    if (Ads::AdsController* ads = Ads::AdsController::Instance()) ads->HideAdsBanner();
}

void RetireWorld() {
    if (SpawnableManager* spawnables = SpawnableManager::Instance()) spawnables->Clear(false);
}

}  // namespace

ChallengeHost& ChallengeHost::Current() {
    static ChallengeHost builtIn;
    return sInstalledHost ? *sInstalledHost : builtIn;
}

void ChallengeHost::Install(ChallengeHost* host) {
    sInstalledHost = host;
}

ChallengeManager::ChallengeManager() {
    GoalInfo.reserve(64);
    // The longest text written here, "99% COMPLETED", has 13 characters, so refilling the buffer
    // needs no allocation.
    mCompletionText.reserve(24);
    mTitleText.reserve(48);
    mScoreText.reserve(16);
}

ChallengeManager::~ChallengeManager() {
    ListenToGoal(false);
}

// ---- the list and the records ---------------------------------------------------------------------

int ChallengeManager::ChallengeCount() {
    const auto* table = DataManager::GetChallengeDataByID();
    // Rows beyond the named groups are not counted: 5 names of 8 positions give a cap of 40, so a
    // table of 45 rows counts as 40.
    return table ? static_cast<int>(std::min<std::size_t>(table->Size(), kGroupNames.size() * kGroupSize))
                 : 0;
}

std::string_view ChallengeManager::GroupName(int position) {
    if (position < 1) return {};
    // Positions start at 1, hence the subtraction: 8 gives group 0 (Easy Mode), 9 gives group 1
    // (Normal Mode). Position 41 gives group 5, past the names, and gets an empty name.
    const auto group = static_cast<std::size_t>((position - 1) / kGroupSize);
    return group < kGroupNames.size() ? kGroupNames[group] : std::string_view{};
}

int ChallengeManager::FinishChallengeCount() {
    return StoredRecords::GetInt(kFinishChallengeCountKey);
}
void ChallengeManager::SetFinishChallengeCount(int count) {
    StoredRecords::SetInt(kFinishChallengeCountKey, count);
}
bool ChallengeManager::IsChallengeWon(int id) {
    return UserLocalData::Instance().GetChallengeState(id);
}
void ChallengeManager::SetNotice() {
    StoredRecords::SetInt(kChallengeNeedNoticeKey, 1);
}
void ChallengeManager::CancelNotice() {
    StoredRecords::SetInt(kChallengeNeedNoticeKey, 0);
}
bool ChallengeManager::NeedNotice() {
    // The stored flag alone is not enough: once every counted challenge has been won there is
    // nothing left to point the player to, even if the flag is still 1.
    return StoredRecords::GetFlag(kChallengeNeedNoticeKey) && FinishChallengeCount() < ChallengeCount();
}

// ---- lifecycle -------------------------------------------------------------------------------------

void ChallengeManager::OnAwake() {
    Messenger::AddListener<MsgType::OnPlayerDeath>(this, &ChallengeManager::OnPlayerDeath);
    GameStatistics::SetChallengeReminder({&ChallengeManager::FinishChallengeCount,
                                          &ChallengeManager::ChallengeCount, &ChallengeManager::SetNotice});
}

void ChallengeManager::OnDestroyed() {
    Messenger::RemoveListener<MsgType::OnPlayerDeath>(this, &ChallengeManager::OnPlayerDeath);
    // A goal still in force puts the game's settings back before the manager goes.
    if (mApplied && goal) goal->ChallengeEnd();
    mApplied = false;
    ListenToGoal(false);
}

void ChallengeManager::OnPlayerDeath() {
    // Both tests matter: after a verdict the mode can still be Challenge while mIsChallenge is
    // already false, and a death then must not count.
    if (Game::Instance().GetGameMode() == GameMode::Challenge && mIsChallenge) PlayerDeath();
}

// ---- choosing --------------------------------------------------------------------------------------

void ChallengeManager::SetGoal(std::unique_ptr<ChallengeGoal_Base> next) {
    // The earlier goal goes: its settings are undone if they were still in force.
    if (goal) {
        // Must come before the goal is replaced. The listening flag belongs to the old goal; left
        // true, it would make the next ListenToGoal(true) return early and the new goal would go
        // unheard.
        ListenToGoal(false);
        if (mApplied) goal->ChallengeEnd();
        mApplied = false;
        // Without this, LateUpdate would judge the new goal as if it had been started.
        mIsChallenge = false;
    }
    goal = std::move(next);
}

bool ChallengeManager::ChooseChallenge(int id) {
    const auto* table = DataManager::GetChallengeDataByID();
    const ChallengeData* data = table ? table->Find(id) : nullptr;
    // An unknown id, like an unknown type below, leaves the current goal and its run untouched,
    // because SetGoal is reached after both checks.
    if (!data) {
        engine::Log::Error("can not find the challenge data");
        return false;
    }
    std::unique_ptr<ChallengeGoal_Base> next = MakeChallengeGoal(data->ChallengeType);
    if (!next) {
        engine::Log::Error("can't find challenge goal");
        return false;
    }
    next->Init(*data);
    SetGoal(std::move(next));
    return true;
}

bool ChallengeManager::ChooseChallenge(const ChallengeGoal_Base& other) {
    std::unique_ptr<ChallengeGoal_Base> next = MakeChallengeGoalLike(other);
    if (!next) {
        engine::Log::Error("can't find challenge goal");
        return false;
    }
    // Copy before SetGoal: other may be the current goal itself, which SetGoal destroys.
    next->Clone(other);
    SetGoal(std::move(next));
    return true;
}

// ---- playing ---------------------------------------------------------------------------------------

void ChallengeManager::ListenToGoal(bool on) {
    // Ignoring a repeated request keeps the manager registered once, so one progress event gives
    // one broadcast.
    if (!goal || on == mListeningToGoal) return;
    mListeningToGoal = on;
    if (on) {
        goal->OnGoalProgress.Add(this, &ChallengeManager::OnGoalProgress);
    } else {
        goal->OnGoalProgress.Remove(this, &ChallengeManager::OnGoalProgress);
    }
}

void ChallengeManager::OnGoalProgress() {
    if (!goal) return;
    const std::string_view text = goal->GetProgressionText();
    // The view lasts until the goal's next call, so the text is copied. An unchanged text skips
    // the copy, but the broadcast still goes out.
    if (text != GoalInfo) GoalInfo.assign(text);
    Messenger::Broadcast<MsgType::OnGoalInfoUpdate>();
}

void ChallengeManager::StartChallenge() {
    if (!goal) {
        engine::Log::Error("can not find the challenge data");
        return;
    }
    mIsSnakeDeath = false;
    NeedToGameOverMenu = false;
    NeedToChallengeMenu = false;
    // Below zero means idle. Zero would count as a running countdown in Update.
    mSuccessTimer = -1.0f;
    mIsChallenge = true;
    Game::Instance().SetGameMode(GameMode::Challenge);

    // A restart undoes the goal's earlier changes first, so that what it saves at its new start is
    // the level-play settings and not its own.
    if (mApplied) goal->ChallengeEnd();
    goal->ChallengeStart();
    mApplied = true;
    ListenToGoal(true);
    // Listening begins after ChallengeStart, so progress raised during the start was not heard.
    // This call fills GoalInfo before the dialog opens.
    OnGoalProgress();

    // The settings are already in force here, so the fresh track and snake are made under them.
    // The patch has to follow, since it needs the new snake.
    ChallengeHost::Current().ChangeToEndlessScene();
    goal->PatchAfterCreateSnake();

    Messenger::Broadcast<MsgType::OnChallengeStart>();
    ChallengeHost::Current().OpenStartDialog();
    FlurryManager::RecordChallengePlay(goal->ID);
    HideBanner();
}

void ChallengeManager::StopChallenge() {
    // An abandoned challenge is judged no more: the level played next must not hear from it.
    mIsChallenge = false;
    if (goal && mApplied) goal->ChallengeEnd();
    mApplied = false;
    ListenToGoal(false);
    Messenger::Broadcast<MsgType::OnChallengeEnd>();
}

void ChallengeManager::LateUpdate() {
    if (!mIsChallenge || !goal || !Game::Instance().IsRunning()) return;
    goal->ChallengeUpdate();
    // A death ends every challenge, but the goal still decides whether it was won: a goal may
    // count death as success. The update runs first, so the verdict includes this frame's time and
    // distance.
    if (mIsSnakeDeath || goal->CheckIfChallengeCompleted()) {
        const bool success = goal->CheckIfChallengeSuccessfull();
        goal->ChallengeCompleted(success);
        ChallengeCompleted(success);
    }
}

void ChallengeManager::ChallengeCompleted(bool success) {
    // Cleared first, so LateUpdate gives one verdict per start or continue.
    mIsChallenge = false;
    mLastWon = success;
    // Picks the wording and handling of a failure: goals with either flag report that time ran
    // out.
    const bool timeNotice = goal->DeathIsSuccess || goal->NotSlowWhenFailure;
    if (success) {
        // Read before the state is set, as it would be false afterwards. A repeated win therefore
        // leaves the finished count alone.
        const bool firstWin = !IsChallengeWon(goal->ID);
        if (firstWin) {
            UserLocalData::Instance().SetChallengeState(goal->ID, true);
            StoredRecords::AddInt(kFinishChallengeCountKey, 1);
        }
        RetireWorld();
        ModeHost::Current().DisableSpawner();
        if (const VibrateController* vibrate = VibrateController::Instance()) vibrate->HeavyVibrate();
        FlurryManager::RecordChallengeWin(goal->ID, firstWin);
        ChallengeHost::Current().ShowNotice(kSuccessText, -1.0f);
        mSuccessTimer = kSuccessDelay;
    } else if (goal->CanContinue && ChallengeHost::Current().CanRevive() &&
               ChallengeHost::Current().RewardedVideoReady()) {
        NeedToGameOverMenu = true;
        // Zero opens the game-over screen at the next Update. The time-out case below stops the
        // run itself and waits for its notice to be read.
        DeathAnimTimer = 0.0f;
        if (timeNotice) {
            RetireWorld();
            Game::Instance().SetGameState(GameState::GameOver);
            // Left up long enough to be read before the game-over screen replaces it.
            ChallengeHost::Current().ShowNotice(kTimeRunOutText, kReadNoticeDelay);
            DeathAnimTimer = kReadNoticeDelay;
        }
    } else {
        NeedToChallengeMenu = true;
        // The notice is read over the stopped run before the finish screen takes its place.
        DeathAnimTimer = kReadNoticeDelay;
        ChallengeHost::Current().ShowNotice(timeNotice ? kTimeRunOutText : kFailureText, -1.0f);
    }
    Messenger::Broadcast<MsgType::OnChallengeOver>();
}

void ChallengeManager::Update() {
    // Unscaled time keeps the countdowns going while game time is slowed or paused.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (NeedToGameOverMenu) {
        DeathAnimTimer -= dt;
        if (DeathAnimTimer <= 0.0f) {
            // The flag drops before the call, so the exit runs once and anything it triggers may
            // set the flag again.
            NeedToGameOverMenu = false;
            QuitAfterFailureToGameoverMenu();
        }
    }
    if (NeedToChallengeMenu) {
        DeathAnimTimer -= dt;
        if (DeathAnimTimer <= 0.0f) {
            NeedToChallengeMenu = false;
            QuitAfterFailureToChallengeMenu();
        }
    }
    if (mSuccessTimer >= 0.0f) {
        mSuccessTimer -= dt;
        // Fires on the crossing: with 0.01 s left and a 0.016 s frame the timer becomes -0.006,
        // the exit runs, and later frames skip the block.
        if (mSuccessTimer < 0.0f) QuitAfterSuccess();
    }
}

// True means the finish screen may play an interstitial. False means the rate-us prompt has been
// requested for the next menu instead, so the player does not get both.
bool ChallengeManager::ChooseRateUsOrInterstitial() {
    const GameStatistics* statistics = GameStatistics::Instance();
    if (statistics && statistics->RateUsCanAppear()) {
        ModeHost::Current().ShowRateUsOnNextMenu();
        return false;
    }
    return true;
}

void ChallengeManager::QuitAfterFailureToGameoverMenu() {
    Game::Instance().SetGameState(GameState::GameOver);
    ChallengeHost::Current().CloseNotice();
    // Taken before StopChallenge, while the goal is still in force.
    const float completed = goal ? goal->GetCompleted() : 0.0f;
    StopChallenge();
    // Rounded up so that any progress shows: 0.004 gives 1%. A lost run stays below 100: 0.995
    // rounds up to 100 and is shown as 99%. No progress leaves the text empty.
    const int c = static_cast<int>(std::ceil(completed * 100.0f));
    mCompletionText.clear();
    if (c != 0) fmt::format_to(std::back_inserter(mCompletionText), "{0}% COMPLETED", std::min(c, 99));
    ModeHost::Current().OpenGameOverMenu(mCompletionText, completed);
}

void ChallengeManager::QuitAfterFailureToChallengeMenu() {
    Game::Instance().SetGameState(GameState::GameOver);
    if (TimeController* time = TimeController::Instance()) time->Reset();
    StopChallenge();
    OpenFinishMenu(false, &ChallengeManager::ShowChallengeMenu);
}

void ChallengeManager::QuitAfterSuccess() {
    Game::Instance().SetGameState(GameState::GameOver);
    StopChallenge();
    OpenFinishMenu(true, &ChallengeManager::ShowMainMenu);
}

void ChallengeManager::OpenFinishMenu(bool success, void (*onContinue)()) {
    // The finish screen tells the verdict itself: the notice has been read by now, and left up it
    // would stand over the screen's title.
    ChallengeHost::Current().CloseNotice();
    mTitleText.clear();
    if (goal) {
        for (const char c : goal->ChallengeName) {
            // Converts ASCII letters alone, so the bytes of other UTF-8 characters pass through
            // unchanged.
            mTitleText.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        }
    }
    mScoreText.clear();
    fmt::format_to(std::back_inserter(mScoreText), "{0}", ModeHost::Current().RunScore());
    FinishMenuSetup setup;
    setup.levelText = mTitleText;
    setup.scoreText = mScoreText;
    setup.resultText = success ? kWonBanner : kFailedBanner;
    setup.failed = !success;
    setup.playInterstitial = ChooseRateUsOrInterstitial();
    setup.onContinue = onContinue;
    ModeHost::Current().OpenFinishMenu(setup);
}

// Passed as a plain function pointer, so it cannot use a manager's state. After a loss the menu
// offers the same challenge again; ShowMainMenu, used after a win, does not.
void ChallengeManager::ShowChallengeMenu() {
    ChallengeHost::Current().CloseNotice();
    ChallengeHost::Current().OpenChallengeMenu(true);
}

void ChallengeManager::ShowMainMenu() {
    ChallengeHost::Current().CloseNotice();
    ChallengeHost::Current().OpenChallengeMenu(false);
}

void ChallengeManager::ContinueChallenge() {
    if (!goal) return;
    mIsChallenge = true;
    if (mApplied) goal->ChallengeEnd();
    goal->ChallengeContinue();
    mApplied = true;
    ListenToGoal(true);
    OnGoalProgress();
    // A run lost to the clock has a living snake and skips the revival.
    if (mIsSnakeDeath) {
        SnakeManager* snakes = SnakeManager::Instance();
        Snake* snake = snakes ? snakes->MainSnake() : nullptr;
        if (!snake) {
            engine::Log::Error("can't find snake death info");
            return;
        }
        snake->ContinueGame();
    }
    // Must be cleared before the game runs again, or the next LateUpdate would end the continued
    // challenge at once.
    mIsSnakeDeath = false;
    Game::Instance().SetGameState(GameState::Running);
    HideBanner();
}

void ChallengeManager::TestCompleteChallenge() {
    // Follows the rule of a real win: the count rises once per challenge, together with its stored
    // state.
    if (!goal || IsChallengeWon(goal->ID)) return;
    UserLocalData::Instance().SetChallengeState(goal->ID, true);
    StoredRecords::AddInt(kFinishChallengeCountKey, 1);
}

}  // namespace game
