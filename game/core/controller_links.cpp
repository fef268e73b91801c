#include "game/core/controller_links.h"

#include "engine/scene/log.h"

#include "game/fx/fx_manager.h"
#include "game/ui/interface_name.h"
#include "game/ui/ui_fx_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/world/award_block_manager.h"
#include "game/world/boat_fall_checker.h"
#include "game/world/finish_line.h"
#include "game/world/level_begin_info.h"
#include "game/world/spawner.h"

namespace game {

namespace {

void Nothing() {}
int Zero() { return 0; }
void ShowWithEnter(const UIData& view) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowUIWithEnter(view);
    } else {
        engine::Log::Warning("no UI manager to open {}", view.name);
    }
}
void OpenGameOver() { ShowWithEnter(UIInfo::GameOverMenuUIRoot); }
void OpenHUD() { ShowWithEnter(UIInfo::GameMenuUIRoot); }
void OpenChallengeHUD() { ShowWithEnter(UIInfo::ChallengeGameMenuUIRoot); }
// A screen that is not open has closed already, so what follows goes on at once.
void CloseGameOver(void (*onClosed)()) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsOpen(UIInfo::GameOverMenuUIRoot.name)) {
        if (onClosed) onClosed();
        return;
    }
    ui->CloseUI(UIInfo::GameOverMenuUIRoot, [onClosed] {
        if (onClosed) onClosed();
    });
}
std::string_view InterfaceOfUI() {
    const UIManager* ui = UIManager::Instance();
    return InterfaceNameText(ui ? ui->CurrentInterface : InterfaceName::None);
}
void TransitionAfter(float delay) {
    if (UIFXManager* fx = UIFXManager::Instance()) {
        fx->CutTo(delay > 0.0f);
    } else {
        engine::Log::Warning("no transition manager to start the screen transition");
    }
}
void OnInterstitial() {
    if (UIManager* ui = UIManager::Instance()) ui->CurrentInterface = InterfaceName::InterstitialAds;
}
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
void (*ControllerLinks::OpenGameOverMenu)() = OpenGameOver;
void (*ControllerLinks::CloseGameOverMenu)(void (*)()) = CloseGameOver;
void (*ControllerLinks::OpenGameMenu)() = OpenHUD;
void (*ControllerLinks::OpenChallengeGameMenu)() = OpenChallengeHUD;
std::string_view (*ControllerLinks::CurrentInterfaceName)() = InterfaceOfUI;
void (*ControllerLinks::StartTransition)(float) = TransitionAfter;
void (*ControllerLinks::EnterInterstitialInterface)() = OnInterstitial;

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
    OpenGameOverMenu = OpenGameOver;
    CloseGameOverMenu = CloseGameOver;
    OpenGameMenu = OpenHUD;
    OpenChallengeGameMenu = OpenChallengeHUD;
    CurrentInterfaceName = InterfaceOfUI;
    StartTransition = TransitionAfter;
    EnterInterstitialInterface = OnInterstitial;
}

}  // namespace game
