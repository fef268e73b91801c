/*
 * Holds a run's score, broadcasting the new total on add or set, and picks which run Current()
 * hands out.
 */
#include "game/snake/snake_run.h"

#include "game/core/messenger.h"
#include "game/data/stored_records.h"

namespace game {

namespace {

// Not owned: an installed run must stay alive until it is replaced or restored.
SnakeRun* sInstalled = nullptr;

}  // namespace

void SnakeRun::AddGameScore(int value) {
    mGameScore = StoredRecords::SaturatingAdd(mGameScore, value);
    Messenger::Broadcast<MsgType::OnScoreChange>(mGameScore);
}

void SnakeRun::SetGameScore(int value) {
    mGameScore = value;
    Messenger::Broadcast<MsgType::OnScoreChange>(mGameScore);
}

SnakeRun& SnakeRun::BuiltIn() {
    static SnakeRun run;
    return run;
}

SnakeRun& SnakeRun::Current() {
    return sInstalled ? *sInstalled : BuiltIn();
}

void SnakeRun::Install(SnakeRun* run) {
    sInstalled = run;
}

void SnakeRun::Restore() {
    sInstalled = nullptr;
    // Written directly, so no OnScoreChange goes out.
    BuiltIn().mGameScore = 0;
}

}  // namespace game
