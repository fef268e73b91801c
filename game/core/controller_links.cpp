#include "game/core/controller_links.h"

#include "game/fx/fx_manager.h"
#include "game/world/award_block_manager.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/finish_line.h"
#include "game/world/level_begin_info.h"
#include "game/world/spawner.h"

namespace game {

namespace {

void Nothing() {}
int Zero() { return 0; }
void NothingFloat(float) {}
// Nothing is open, so the screen has closed already.
void ClosedAtOnce(void (*onClosed)()) {
    if (onClosed) onClosed();
}
std::string_view NoInterface() { return "None"; }
void ClearFXManager() {
    if (FXManager* fx = FXManager::Instance()) fx->Clear();
}
void EnableTheSpawner() {
    if (Spawner* spawner = Spawner::Instance()) spawner->SetEnabled(true);
}
void AwardBlocksCount(int count) {
    if (AwardBlockManager* awards = AwardBlockManager::Instance()) awards->SetAwardCount(count);
}
void ClearFinishCreators() {
    if (FinishLineCreator* lines = FinishLineCreator::Instance()) lines->ClearFinishLineList();
    if (BoatFallCheckerCreator* checkers = BoatFallCheckerCreator::Instance()) checkers->ClearBoatFallCheckerList();
    if (LevelBeginInfoCreator* infos = LevelBeginInfoCreator::Instance()) infos->ClearLevelInfoList();
}
void ClearFXModelManager() {
    if (BaseFXModelManager* models = BaseFXModelManager::Instance()) models->Clear();
}

}  // namespace

void (*ControllerLinks::EnableSpawner)() = EnableTheSpawner;
int (*ControllerLinks::LevelCarriedScore)() = Zero;
int (*ControllerLinks::LevelAwardCount)() = Zero;
void (*ControllerLinks::SetAwardBlockCount)(int) = AwardBlocksCount;
void (*ControllerLinks::ContinueLevel)() = Nothing;
void (*ControllerLinks::ContinueChallenge)() = Nothing;
void (*ControllerLinks::ClearEffectPools)() = ClearFXManager;
void (*ControllerLinks::ClearFinishObjects)() = ClearFinishCreators;
void (*ControllerLinks::ClearEffectModels)() = ClearFXModelManager;
void (*ControllerLinks::OpenGameOverMenu)() = Nothing;
void (*ControllerLinks::CloseGameOverMenu)(void (*)()) = ClosedAtOnce;
void (*ControllerLinks::OpenGameMenu)() = Nothing;
void (*ControllerLinks::OpenChallengeGameMenu)() = Nothing;
std::string_view (*ControllerLinks::CurrentInterfaceName)() = NoInterface;
void (*ControllerLinks::StartTransition)(float) = NothingFloat;
void (*ControllerLinks::EnterInterstitialInterface)() = Nothing;

void ControllerLinks::Reset() {
    EnableSpawner = EnableTheSpawner;
    LevelCarriedScore = Zero;
    LevelAwardCount = Zero;
    SetAwardBlockCount = AwardBlocksCount;
    ContinueLevel = Nothing;
    ContinueChallenge = Nothing;
    ClearEffectPools = ClearFXManager;
    ClearFinishObjects = ClearFinishCreators;
    ClearEffectModels = ClearFXModelManager;
    OpenGameOverMenu = Nothing;
    CloseGameOverMenu = ClosedAtOnce;
    OpenGameMenu = Nothing;
    OpenChallengeGameMenu = Nothing;
    CurrentInterfaceName = NoInterface;
    StartTransition = NothingFloat;
    EnterInterstitialInterface = Nothing;
}

}  // namespace game
