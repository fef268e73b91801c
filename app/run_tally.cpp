/*
 * Counts the events of a run as they arrive on the message bus. Constructing a tally subscribes it
 * and makes it the live one; from then on each message updates one set of counts, which callers
 * read through the tally or through the static Live. Game overs take another path: the static
 * NoteViewOpened adds them to the live tally by view name. Destruction undoes both the
 * subscription and the live pointer.
 */
#include "app/run_tally.h"

#include <algorithm>

#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/modes/challenge_manager.h"
#include "game/ui/ui_info.h"

namespace app {

using game::Messenger;
using game::MsgType;

namespace {
// Does not own the tally; the destructor clears it so that it never dangles.
RunTally* sLive = nullptr;
}  // namespace

RunTally::RunTally() {
    AddListeners();
    sLive = this;
}

RunTally::~RunTally() {
    RemoveListeners();
    // Clears the pointer only if it is still this tally's, so destroying an older one leaves a
    // newer one live.
    if (sLive == this) sLive = nullptr;
}

// The result points into the tally, so it is valid only as long as that tally exists.
const RunCounts* RunTally::Live() {
    return sLive ? &sLive->mCounts : nullptr;
}

void RunTally::NoteViewOpened(std::string_view name) {
    using game::UIInfo;
    if (sLive &&
        (name == UIInfo::GameOverMenuUIRoot.name || name == UIInfo::ChallengeGameOverMenuUIRoot.name)) {
        ++sLive->mCounts.gameOvers;
    }
}

// Each line needs its twin in RemoveListeners; a listener left behind would keep a pointer to a
// destroyed tally.
void RunTally::AddListeners() {
    Messenger::AddListener<MsgType::OnPassLevel>(this, &RunTally::OnPassLevel);
    Messenger::AddListener<MsgType::OnBlockBreak>(this, &RunTally::OnBlockBreak);
    Messenger::AddListener<MsgType::OnBlockCollided>(this, &RunTally::OnBlockCollided);
    Messenger::AddListener<MsgType::OnMainSnakeDeath>(this, &RunTally::OnMainSnakeDeath);
    Messenger::AddListener<MsgType::OnRevive>(this, &RunTally::OnRevive);
    Messenger::AddListener<MsgType::OnLoadGame>(this, &RunTally::OnLoadGame);
    Messenger::AddListener<MsgType::OnMainSnakeEatFood>(this, &RunTally::OnMainSnakeEatFood);
    Messenger::AddListener<MsgType::OnScoreChange>(this, &RunTally::OnScoreChange);
    Messenger::AddListener<MsgType::OnMainSnakeLengthChange>(this, &RunTally::OnMainSnakeLengthChange);
    Messenger::AddListener<MsgType::OnChallengeStart>(this, &RunTally::OnChallengeStart);
    Messenger::AddListener<MsgType::OnChallengeOver>(this, &RunTally::OnChallengeOver);
    mListening = true;
}

void RunTally::RemoveListeners() {
    // Makes a second call do nothing.
    if (!mListening) return;
    Messenger::RemoveListener<MsgType::OnPassLevel>(this, &RunTally::OnPassLevel);
    Messenger::RemoveListener<MsgType::OnBlockBreak>(this, &RunTally::OnBlockBreak);
    Messenger::RemoveListener<MsgType::OnBlockCollided>(this, &RunTally::OnBlockCollided);
    Messenger::RemoveListener<MsgType::OnMainSnakeDeath>(this, &RunTally::OnMainSnakeDeath);
    Messenger::RemoveListener<MsgType::OnRevive>(this, &RunTally::OnRevive);
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &RunTally::OnLoadGame);
    Messenger::RemoveListener<MsgType::OnMainSnakeEatFood>(this, &RunTally::OnMainSnakeEatFood);
    Messenger::RemoveListener<MsgType::OnScoreChange>(this, &RunTally::OnScoreChange);
    Messenger::RemoveListener<MsgType::OnMainSnakeLengthChange>(this, &RunTally::OnMainSnakeLengthChange);
    Messenger::RemoveListener<MsgType::OnChallengeStart>(this, &RunTally::OnChallengeStart);
    Messenger::RemoveListener<MsgType::OnChallengeOver>(this, &RunTally::OnChallengeOver);
    mListening = false;
}

void RunTally::OnPassLevel() {
    ++mCounts.levelsCompleted;
}
void RunTally::OnBlockBreak(game::Block*) {
    ++mCounts.blocksBroken;
}
void RunTally::OnBlockCollided(game::Block*, float) {
    ++mCounts.blockHits;
}
void RunTally::OnMainSnakeDeath(game::Snake*) {
    ++mCounts.deaths;
}
void RunTally::OnRevive() {
    ++mCounts.revives;
}
void RunTally::OnLoadGame() {
    ++mCounts.runsStarted;
    // The mode is read as the message arrives, so it must be set before OnLoadGame is sent.
    switch (game::Game::Instance().GetGameMode()) {
        case game::GameMode::Level:
            mCounts.playedLevel = true;
            break;
        case game::GameMode::Normal:
            mCounts.playedEndless = true;
            break;
        case game::GameMode::Challenge:
            mCounts.playedChallenge = true;
            break;
        // A guide run counts as started but marks no mode, so on its own it leaves PlayedMode with
        // the mode asked for.
        case game::GameMode::Guide:
            break;
    }
}
// Items and their worth are kept apart: foods of 5 and 3 give 2 eaten with a value of 8.
void RunTally::OnMainSnakeEatFood(int value) {
    ++mCounts.foodEaten;
    mCounts.foodValueEaten += value;
}
// The score follows the latest message and may fall, while the best only rises: 40, 90, 30 leaves
// a score of 30 and a best of 90.
void RunTally::OnScoreChange(int s) {
    mCounts.score = s;
    mCounts.bestScoreSeen = std::max(mCounts.bestScoreSeen, s);
}
void RunTally::OnMainSnakeLengthChange(int length) {
    mCounts.snakeLength = length;
}
void RunTally::OnChallengeStart() {
    ++mCounts.challengesStarted;
}
// The message carries no result, so the manager must have settled LastWon before sending it. With
// no manager the challenge counts as failed.
void RunTally::OnChallengeOver() {
    const game::ChallengeManager* manager = game::ChallengeManager::Instance();
    if (manager && manager->LastWon()) {
        ++mCounts.challengesWon;
    } else {
        ++mCounts.challengesFailed;
    }
}

}  // namespace app
