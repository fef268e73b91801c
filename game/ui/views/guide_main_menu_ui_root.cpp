/*
 * Prepares the game behind the first menu and leads the player from it into the HUD. OnEnter sets
 * the mode, scene and chain length through Game and ViewHost, then opens the welcome card and
 * hands it LeaveForHud as its confirm action. A press on the start area passes the CanStart check,
 * starts the run and ends in the same LeaveForHud. Update animates the hint while isHandMoving is
 * set, which OnEnter turns on and OnExit turns off.
 */
#include "game/ui/views/guide_main_menu_ui_root.h"

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_progress_bar.h"
#include "game/core/game.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/beginner_guide.h"
#include "game/ui/views/menu_start.h"
#include "game/ui/views/view_host.h"
#include "game/ui/views/view_kit.h"

namespace game {

namespace {

// Swaps the tutorial's menu and its welcome card for the HUD once the level has started.
void LeaveForHud() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseUI(UIInfo::BeginnerGuide);
    // The HUD is opened from the close callback, so it is tied to this menu closing. The lambda
    // captures nothing and looks the manager up again, so it holds no pointer that could outlive
    // it.
    ui->CloseUI(UIInfo::GuideMainMenuUIRoot, [] {
        if (UIManager* m = UIManager::Instance()) m->ShowUI(UIInfo::GameMenuUIRoot);
    });
}

}  // namespace

void GuideMainMenuUIRoot::Awake() {
    BaseView::Awake();
    auto* area = TouchStartButton ? TouchStartButton->GetComponent<ViewKit::StartTouchArea>() : nullptr;
    if (area) {
        area->OnPress().Add(this, &GuideMainMenuUIRoot::TouchStartGame);
    } else {
        engine::Log::Warning("can not find touch start button in guide main menu");
    }
}

void GuideMainMenuUIRoot::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    const GameMode mode = Game::Instance().MenuMode();
    Game::Instance().SetGameMode(mode);
    if (mode == GameMode::Level) {
        ViewHost::Current().ChangeScene(ViewHost::Current().LevelModeSceneID());
        const int stored = ViewHost::Current().LevelSnakeLength();
        // A stored length of zero or less counts as nothing saved: 0 gives the default length, 12
        // gives 12.
        ViewHost::Current().SetMainSnakeLength(stored > 0 ? stored
                                                          : ViewHost::Current().DefaultSnakeLength());
    } else {
        ViewHost::Current().ChangeScene(ViewHost::Current().EndlessModeSceneID());
        ViewHost::Current().SetMainSnakeLength(ViewHost::Current().DefaultSnakeLength());
    }
    MenuStart::RecordLogin();
    isHandMoving = true;
    handToLeft = true;
    handMoveTimer = 0.0f;
    if (HandTween) HandTween->SetValue(0.8f);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CurrentInterface = InterfaceName::GuideMainMenu;
    ui->ShowUIWithEnter(UIInfo::BeginnerGuide, [](BaseView* view, const std::any&) {
        if (auto* card = dynamic_cast<BeginnerGuide*>(view)) card->confirmAction = &LeaveForHud;
    });
}

void GuideMainMenuUIRoot::OnExit(const std::any& parm, const UIAction& exitFinish) {
    isHandMoving = false;
    BaseView::OnExit(parm, exitFinish);
}

void GuideMainMenuUIRoot::Back(const std::any&, const UIAction&) {
    if (!CanStart()) return;
    // CanStart has just found the manager, so it is used here without another null check.
    UIManager::Instance()->ShowUIWithEnter(UIInfo::QuitConfirmPop);
}

void GuideMainMenuUIRoot::Update() {
    if (!isHandMoving) return;
    // One leg a second, 0.8 to 0.2 and back.
    handMoveTimer += engine::Time::DeltaTime();
    // Subtracting the interval keeps the leftover time: with an interval of 1, a timer at 2.3
    // flips twice and ends at 0.3 in the same direction. The interval must stay above zero, or
    // this loop would not end.
    while (handMoveTimer >= handMoveInterval) {
        handMoveTimer -= handMoveInterval;
        handToLeft = !handToLeft;
    }
    const float p = handMoveTimer / handMoveInterval;
    // At p = 0.25 the left leg gives 0.65 and the return leg 0.35. Each leg starts where the other
    // ends, so a flip causes no jump.
    const float value = handToLeft ? 0.8f - 0.6f * p : 0.2f + 0.6f * p;
    if (HandTween) HandTween->SetValue(value);
}

bool GuideMainMenuUIRoot::CanStart() const {
    UIManager* ui = UIManager::Instance();
    return ViewHost::Current().IsFakeLoadingHidden() && ui && ui->CanInteraction();
}

void GuideMainMenuUIRoot::TouchStartGame(engine::GameObject&, bool) {
    if (!CanStart()) return;
    StartGame();
}

void GuideMainMenuUIRoot::StartGame() {
    MenuStart::StartRun();
    LeaveForHud();
}

}  // namespace game
