/*
 * Gives the built-in answers by looking up each track owner at the moment of the call. An owner
 * that does not exist turns an action into nothing and a question into 0 or null. Current chooses
 * between these answers and an installed host.
 */
#include "game/modes/mode_host.h"

#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/data/install_record.h"
#include "game/snake/award_block_manager.h"
#include "game/snake/snake_run.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/block.h"
#include "game/world/finish_line.h"
#include "game/world/spawner.h"

namespace game {

namespace {
// Not owned: whoever installs a host keeps it alive until it is replaced. Null selects the
// built-in one.
ModeHost* sInstalled = nullptr;
}  // namespace

void ModeHost::StartGame(GameState state) {
    // The state goes first, so OnLoadGame listeners already see the new one.
    Game::Instance().SetGameState(state);
    Messenger::Broadcast<MsgType::OnLoadGame>();
}

bool ModeHost::FirstPlay() const {
    return InstallRecord::IsFirstPlay();
}

void ModeHost::ClearFirstPlay() {
    InstallRecord::SetIsFirstPlay(false);
}

int ModeHost::RunScore() const {
    return SnakeRun::Current().GameScore();
}

void ModeHost::DisableSpawner() {
    if (Spawner* spawner = Spawner::Instance()) spawner->SetEnabled(false);
}

float ModeHost::SpawnerDistanceOffset() const {
    const Spawner* spawner = Spawner::Instance();
    // Feeds the total length in LevelManager::UpdateProgress; without a spawner it adds nothing.
    return spawner ? spawner->FixedZ() + spawner->IdleFixed() : 0.0f;
}

void ModeHost::FixedGuideIdle() {
    if (Spawner* spawner = Spawner::Instance()) spawner->FixedGuideIdle();
}

void ModeHost::ClearFinishLines() {
    if (FinishLineCreator* creator = FinishLineCreator::Instance()) creator->ClearFinishLineList();
}

int ModeHost::AwardBlockCount() const {
    const AwardBlockManager* manager = AwardBlockManager::Instance();
    return manager ? manager->AwardCount() : 0;
}

void ModeHost::LightGround() {
    if (BGScrollingController* ground = BGScrollingController::Instance()) ground->Light();
}

engine::GameObject* ModeHost::FirstBlock() const {
    const SpawnableManager* registry = SpawnableManager::Instance();
    Block* block = registry ? registry->GetFirstBlock() : nullptr;
    return block ? &block->GetGameObject() : nullptr;
}

ModeHost& ModeHost::Current() {
    // Built on first use, so a caller gets a host even when none was ever installed.
    static ModeHost builtIn;
    return sInstalled ? *sInstalled : builtIn;
}

void ModeHost::Install(ModeHost* host) {
    sInstalled = host;
}

}  // namespace game
