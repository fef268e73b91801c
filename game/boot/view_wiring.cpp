#include "game/boot/view_wiring.h"

#include <algorithm>
#include <array>

#include "engine/widgets/ui_label.h"
#include "game/boot/game_controller.h"
#include "game/core/scene_manager.h"
#include "game/modes/challenge_manager.h"
#include "game/modes/level_manager.h"
#include "game/modes/mode_host.h"
#include "game/snake/snake.h"
#include "game/snake/snake_length_info.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_setting.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/finish_menu_ui_root.h"
#include "game/ui/views/game_over_menu_ui_root.h"
#include "game/ui/views/guide_tip_pop.h"
#include "game/ui/views/skin_pops.h"
#include "game/ui/views/view_host.h"

namespace game {

namespace {

GameController* Controller() {
    return GameController::Instance();
}

Snake* MainSnake() {
    SnakeManager* m = SnakeManager::Instance();
    return m ? m->MainSnake() : nullptr;
}

// The finish screen's multicast takes member functions; the level mode hands a plain function.
struct ContinueAction {
    void (*fn)() = nullptr;
    void Run() {
        if (fn) fn();
    }
};
ContinueAction sContinue;

// The main menu's handler for the skin-gained pop-up, a plain function and its owner.
struct GainSkinAction {
    void (*fn)(void*) = nullptr;
    void* user = nullptr;
    void Run() {
        if (fn) fn(user);
    }
};
GainSkinAction sGainSkin;

void OpenFinishMenu(const FinishMenuSetup& setup) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Kept here rather than in the callback's closure: a closure that small needs no heap, and
    // the screen opens at the end of every level. The texts keep their capacity between levels.
    // The texts in fixed room (a challenge's name is the longest), so no showing allocates.
    struct Text {
        std::array<char, 64> chars{};
        std::size_t size = 0;
        void Assign(std::string_view s) {
            size = std::min(s.size(), chars.size());
            std::copy_n(s.data(), size, chars.data());
        }
        [[nodiscard]] std::string_view View() const { return {chars.data(), size}; }
        [[nodiscard]] bool Empty() const { return size == 0; }
    };
    static struct {
        Text level, score, result;
        bool interstitial = false;
        bool failed = false;
        void (*onContinue)() = nullptr;
    } sShown;
    sShown.level.Assign(setup.levelText);
    sShown.score.Assign(setup.scoreText);
    sShown.result.Assign(setup.resultText.empty() ? std::string_view("COMPLETED!") : setup.resultText);
    sShown.interstitial = setup.playInterstitial;
    sShown.failed = setup.failed;
    sShown.onContinue = setup.onContinue;
    ui->ShowUIWithEnter(UIInfo::FinishMenuUIRoot, [](BaseView* v, const std::any&) {
        auto* finish = dynamic_cast<FinishMenuUIRoot*>(v);
        if (!finish) return;
        if (finish->levelLabel && !sShown.level.Empty()) finish->levelLabel->SetText(sShown.level.View());
        if (finish->scoreLabel && !sShown.score.Empty()) finish->scoreLabel->SetText(sShown.score.View());
        if (finish->resultLabel) finish->resultLabel->SetText(sShown.result.View());
        finish->ShowVerdict(!sShown.failed);
        finish->NeedShowInterstitial = sShown.interstitial;
        if (sShown.onContinue) {
            sContinue.fn = sShown.onContinue;
            finish->OnContinue.Add(&sContinue, &ContinueAction::Run);
        }
    });
}

void OpenGameOverMenu(std::string_view, float progress) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowUIWithEnter(UIInfo::GameOverMenuUIRoot, [progress](BaseView* v, const std::any&) {
        if (auto* over = dynamic_cast<GameOverMenuUIRoot*>(v)) over->SetCompleteProgress(progress);
    });
}

void OpenView(const UIData& view, const OnOpenUIDelegate& onOpen = {}) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(view, onOpen);
}

// The controller starts the modes' runs; the screens open and fill themselves for them.
class GameModeHost final : public ModeHost {
  public:
    void StartGame(GameState state) override {
        if (GameController* controller = Controller()) {
            controller->StartGame(state);
        } else {
            ModeHost::StartGame(state);
        }
    }
    void CommitProgress() override { GameController::CommitProgress(); }
    void OpenFinishMenu(const FinishMenuSetup& setup) override { game::OpenFinishMenu(setup); }
    void OpenGameOverMenu(std::string_view completionText, float progress) override {
        game::OpenGameOverMenu(completionText, progress);
    }
    // Entering the main menu is what resets the world for the next level, so it opens with its enter.
    void OpenMainMenu() override { OpenView(UIInfo::MainMenuUIRoot); }
    void ShowRateUsOnNextMenu() override {
        if (UIManager* ui = UIManager::Instance()) ui->NeedShowRateUsPage = true;
    }
    void OpenMoveGuide() override { OpenView(UIInfo::GuideMove); }
    void OpenEatFoodGuide() override { OpenView(UIInfo::GuideEatFood); }
    // The mask's hole closes in on the label and follows it. The steering hint gives way first:
    // one pointing hand at a time, and nothing left bright above the tip's dim layer.
    void OpenLengthTip(engine::Camera* camera, SnakeLengthInfo* label) override {
        if (UIManager* ui = UIManager::Instance(); ui && ui->IsOpen(UIInfo::GuideMove.name))
            ui->CloseUI(UIInfo::GuideMove);
        OpenView(UIInfo::GuideTipPop, [camera, label](BaseView* view, const std::any&) {
            auto* tip = dynamic_cast<GuideTipPop*>(view);
            if (!tip) return;
            if (!camera || !label) {
                tip->RemoveMaskHole();
                return;
            }
            // The number's plate is what the player reads; the label's own node sits at the head.
            // The hole follows it as the chain steers and runs on.
            engine::GameObject* plate = label->NumberBGTS ? label->NumberBGTS.Get() : &label->GetGameObject();
            tip->MaskTweenOn(*plate, {200.0f, 120.0f});
        });
    }
    void CloseLengthTip() override {
        if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIInfo::GuideTipPop);
    }
};

// The owners' answers; each is looked up at every call, so a missing one reads as the built-in
// answer.
class GameViewHost final : public ViewHost {
  public:
    [[nodiscard]] int CurLevel() const override { return LevelManager::CurrentLevel(); }
    [[nodiscard]] int LevelBestScore() const override { return LevelManager::LevelBestScore(); }
    void SetLevelBestScore(int score) override { LevelManager::SetLevelBestScore(score); }
    [[nodiscard]] int LevelGameScore() const override { return LevelManager::GameScore(); }
    [[nodiscard]] int LevelSnakeLength() const override { return LevelManager::SnakeLength(); }
    [[nodiscard]] int LevelSnakeScore() const override { return LevelManager::SnakeScore(); }
    void StartLevel() override {
        if (LevelManager* l = LevelManager::Instance()) l->StartLevel();
    }

    [[nodiscard]] int Score() const override { return Controller() ? Controller()->Score() : 0; }
    [[nodiscard]] int CanReviveCount() const override {
        return Controller() ? Controller()->CanReviveCount : 0;
    }
    [[nodiscard]] bool IsFakeLoadingHidden() const override {
        return !Controller() || Controller()->isFakeLoadingHidden;
    }
    [[nodiscard]] bool ForTest() const override { return Controller() && Controller()->ForTest; }
    [[nodiscard]] bool Invincible() const override { return Controller() && Controller()->Invincible; }
    void SetInvincible(bool on) override {
        if (Controller()) Controller()->Invincible = on;
    }
    void SetIsUnDeath(bool on) override {
        if (Controller()) Controller()->IsUnDeath = on;
    }
    void SetSoundOn(bool on) override {
        if (Controller()) Controller()->SetSoundOn(on);
    }
    void SetMusicOn(bool on) override {
        if (Controller()) Controller()->SetMusicOn(on);
    }
    void SetVibrateOn(bool on) override {
        if (Controller()) Controller()->SetVibrateOn(on);
    }
    [[nodiscard]] int NumberOfGameCount() const override {
        return Controller() ? Controller()->NumberOfGameCount() : 0;
    }
    void SetNumberOfGameCount(int n) override {
        if (Controller()) Controller()->SetNumberOfGameCount(n);
    }
    void StartNormalGame() override {
        if (Controller()) Controller()->StartNormalGame();
    }
    void CommitProgress() override { GameController::CommitProgress(); }

    [[nodiscard]] int LevelModeSceneID() const override {
        SceneManager* s = SceneManager::Instance();
        return s ? s->LevelModeSceneID() : 0;
    }
    [[nodiscard]] int EndlessModeSceneID() const override {
        SceneManager* s = SceneManager::Instance();
        return s ? s->EndlessModeSceneID : 0;
    }
    void ChangeScene(int id) override {
        if (SceneManager::Instance()) GameController::ChangeScene(id);
    }
    [[nodiscard]] int CurrentSceneID() const override { return SceneManager::CurrentSceneID(); }
    [[nodiscard]] int DefaultSnakeLength() const override {
        SnakeSetting* s = SnakeSetting::Instance();
        return s ? static_cast<int>(s->DefaultLength()) : 0;
    }
    void SetMainSnakeLength(int n) override {
        if (Snake* s = MainSnake()) s->ForceSetLength(n);
    }
    void SetMainSnakeScore(int n) override {
        if (Snake* s = MainSnake()) s->SetScore(n);
    }
    void SetAlwaysInvincible(bool on) override {
        if (SnakeSetting* s = SnakeSetting::Instance()) s->SetAlwaysInvincible(on);
    }

    [[nodiscard]] std::string_view GoalInfoText() const override {
        const ChallengeManager* c = ChallengeManager::Instance();
        return c ? c->GoalInfoText() : std::string_view{};
    }
    void StopChallenge() override {
        if (ChallengeManager* c = ChallengeManager::Instance()) c->StopChallenge();
    }
    // The menu has opened the pop-up; it shows the skin and tells the menu when it is gone. With no
    // pop-up open the menu is told at once, so it never waits for an announcement that cannot come.
    void ShowGainSkin(int skinID, void (*onConfirm)(void*), void* user) override {
        const UIManager* ui = UIManager::Instance();
        auto* pop = ui ? dynamic_cast<GainSkinConfirmPop*>(ui->GetOpenView(UIInfo::GainSkinConfirmPop.name))
                       : nullptr;
        if (!pop) {
            if (onConfirm) onConfirm(user);
            return;
        }
        pop->ShowSkin(skinID);
        sGainSkin = {onConfirm, user};
        pop->OnConfirm.Add(&sGainSkin, &GainSkinAction::Run);
    }
};

}  // namespace

void InstallViewWiring() {
    static GameViewHost viewHost;
    ViewHost::Install(&viewHost);
    static GameModeHost modeHost;
    ModeHost::Install(&modeHost);
}

}  // namespace game
