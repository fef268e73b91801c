#include "game/modes/mode_links.h"

#include "game/boot/game_controller.h"
#include "game/core/messenger.h"
#include "game/core/spawnable_manager.h"
#include "game/data/install_record.h"
#include "game/snake/snake_run.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/snake/award_block_manager.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/block.h"
#include "game/world/finish_line.h"
#include "game/world/spawner.h"

namespace game {

namespace {

void DefaultStartGame(GameState state) {
    if (GameController* controller = GameController::Instance()) {
        controller->StartGame(state);
        return;
    }
    Game::Instance().SetGameState(state);
    Messenger::Broadcast<MsgType::OnLoadGame>();
}
bool ControllerFirstPlay() { return InstallRecord::IsFirstPlay(); }
void ClearControllerFirstPlay() { InstallRecord::SetIsFirstPlay(false); }
int ControllerScore() {
    const GameController* controller = GameController::Instance();
    return controller ? controller->Score() : SnakeRun::Current().GameScore();
}
void SpawnerOff() {
    if (Spawner* spawner = Spawner::Instance()) spawner->SetEnabled(false);
}
float SpawnerOffset() {
    const Spawner* spawner = Spawner::Instance();
    return spawner ? spawner->FixedZ() + spawner->mIdelFixed() : 0.0f;
}
void SpawnerGuideIdle() {
    if (Spawner* spawner = Spawner::Instance()) spawner->FixedGuideIdle();
}
void FinishLinesClear() {
    if (FinishLineCreator* creator = FinishLineCreator::Instance()) creator->ClearFinishLineList();
}
int AwardBlocks() {
    const AwardBlockManager* manager = AwardBlockManager::Instance();
    return manager ? manager->AwardCount() : 0;
}
void GroundLight() {
    if (BGScrollingController* ground = BGScrollingController::Instance()) ground->Light();
}
engine::GameObject* RegistryFirstBlock() {
    const SpawnableManager* registry = SpawnableManager::Instance();
    Block* block = registry ? registry->GetFirstBlock() : nullptr;
    return block ? &block->GetGameObject() : nullptr;
}
// The screens open by name; the views fill in their labels when they take these entries.
void ShowFinishMenu(const FinishMenuSetup&) {
    // With its enter: that is where the screen takes the interface and hears the transition.
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::FinishMenuUIRoot);
}
void ShowGameOverMenu(std::string_view, float) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::GameOverMenuUIRoot);
}
// Entering the main menu is what resets the world for the next level, so it opens with its enter.
void ShowMainMenu() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::MainMenuUIRoot);
}
void RateUsOnNextMenu() {
    if (UIManager* ui = UIManager::Instance()) ui->NeedShowRateUsPage = true;
}

}  // namespace

void (*ModeLinks::StartGame)(GameState) = DefaultStartGame;
bool (*ModeLinks::FirstPlay)() = ControllerFirstPlay;
void (*ModeLinks::ClearFirstPlay)() = ClearControllerFirstPlay;
int (*ModeLinks::RunScore)() = ControllerScore;
void (*ModeLinks::DisableSpawner)() = SpawnerOff;
float (*ModeLinks::SpawnerDistanceOffset)() = SpawnerOffset;
void (*ModeLinks::FixedGuideIdle)() = SpawnerGuideIdle;
void (*ModeLinks::ClearFinishLines)() = FinishLinesClear;
int (*ModeLinks::AwardBlockCount)() = AwardBlocks;
void (*ModeLinks::LightGround)() = GroundLight;
engine::GameObject* (*ModeLinks::FirstBlock)() = RegistryFirstBlock;
void (*ModeLinks::OpenFinishMenu)(const FinishMenuSetup&) = ShowFinishMenu;
void (*ModeLinks::OpenGameOverMenu)(std::string_view, float) = ShowGameOverMenu;
void (*ModeLinks::OpenMainMenu)() = ShowMainMenu;
void (*ModeLinks::ShowRateUsOnNextMenu)() = RateUsOnNextMenu;

void ModeLinks::Reset() {
    StartGame = DefaultStartGame;
    FirstPlay = ControllerFirstPlay;
    ClearFirstPlay = ClearControllerFirstPlay;
    RunScore = ControllerScore;
    DisableSpawner = SpawnerOff;
    SpawnerDistanceOffset = SpawnerOffset;
    FixedGuideIdle = SpawnerGuideIdle;
    ClearFinishLines = FinishLinesClear;
    AwardBlockCount = AwardBlocks;
    LightGround = GroundLight;
    FirstBlock = RegistryFirstBlock;
    OpenFinishMenu = ShowFinishMenu;
    OpenGameOverMenu = ShowGameOverMenu;
    OpenMainMenu = ShowMainMenu;
    ShowRateUsOnNextMenu = RateUsOnNextMenu;
}

}  // namespace game
