/*
 * Answers the challenge mode's requests by forwarding them to the game controller, the
 * advertising, the scene manager or the UI manager, each looked up at the moment of the call. The
 * two questions answer false, and the screen requests do nothing, while the owner they need is
 * absent. A notice passes its text and closing time through two file-level variables, which the
 * dialog's open callback reads.
 */
#include "game/boot/challenge_wiring.h"

#include <string>

#include "engine/scene/log.h"
#include "game/boot/game_controller.h"
#include "game/core/scene_manager.h"
#include "game/host/ads_controller.h"
#include "game/modes/challenge_host.h"
#include "game/modes/challenge_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_setting.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/challenge_confirm_pop.h"
#include "game/ui/views/challenge_menu_ui_root.h"

namespace game {

namespace {

// The notice's text and time, kept here rather than in the open callback's closure: a closure
// that small needs no heap, and the texts keep their room from notice to notice.
std::string sText;
float sCloseAfter = 0.0f;

class GameChallengeHost final : public ChallengeHost {
  public:
    void Reserve() { sText.reserve(64); }
    [[nodiscard]] bool CanRevive() const override {
        const GameController* controller = GameController::Instance();
        return controller && controller->CanRevive();
    }
    [[nodiscard]] bool RewardedVideoReady() const override {
        const Ads::AdsController* ads = Ads::AdsController::Instance();
        return ads && ads->IsVideoAdsOK();
    }
    void ChangeToEndlessScene() override {
        const SceneManager* scenes = SceneManager::Instance();
        // The reset runs inside this call and builds a new main snake if none is left, so the main
        // snake has to be looked up afterwards; a pointer taken earlier could be the finished
        // run's. Scene 0 stands in when there is no scene manager.
        GameController::ChangeScene(scenes ? scenes->EndlessModeSceneID : 0);
        // The fresh chain takes the challenge's start length, as an endless run's takes the default.
        SnakeManager* snakes = SnakeManager::Instance();
        Snake* main = snakes ? snakes->MainSnake() : nullptr;
        if (const SnakeSetting* setting = SnakeSetting::Instance(); main && setting) {
            main->ForceSetLength(setting->DefaultLength());
        }
    }
    void OpenStartDialog() override {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUIWithEnter(UIInfo::ChallengeConfirmDialog);
    }
    void ShowNotice(std::string_view text, float closeAfter) override {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        // Both values are stored before the screen is asked for, because the callback captures
        // nothing and reads them when it runs.
        sText.assign(text);
        sCloseAfter = closeAfter;
        ui->ShowUIWithEnter(UIInfo::ChallengeInfoDialog, [](BaseView* v, const std::any&) {
            auto* dialog = dynamic_cast<ChallengeInfoDialog*>(v);
            if (!dialog) {
                engine::Log::Warning("can't translate view to ChallengeInfoDialog");
                return;
            }
            dialog->SetChallengeInfo(sText);
            dialog->SetAutoCloseTime(sCloseAfter);
            const ChallengeManager* manager = ChallengeManager::Instance();
            ChallengeGoal_Base* goal = manager ? manager->Goal() : nullptr;
            // With no manager or no goal the dialog is still given a progress text, an empty one.
            dialog->SetCompletedInfo(goal ? goal->GetProgressionText() : std::string_view{});
        });
    }
    void CloseNotice() override {
        UIManager* ui = UIManager::Instance();
        // Only an open notice is closed, so a request with none on screen has no effect.
        if (ui && ui->IsOpen(UIInfo::ChallengeInfoDialog.name)) ui->CloseUI(UIInfo::ChallengeInfoDialog);
    }
    void OpenChallengeMenu(bool offerConfirm) override {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        if (!offerConfirm) {
            ui->ShowUIWithEnter(UIInfo::ChallengeMenuUIRoot);
            return;
        }
        ui->ShowUIWithEnter(UIInfo::ChallengeMenuUIRoot, [](BaseView* v, const std::any&) {
            // The flag is a field of the view, so it is set in the callback, where the view is at
            // hand.
            if (auto* menu = dynamic_cast<ChallengeMenuUIRoot*>(v)) menu->needShowChallengeConfirm = true;
        });
    }
};

}  // namespace

void InstallChallengeWiring() {
    // Static, because Install is given a bare address and the host has to outlive this call.
    static GameChallengeHost host;
    host.Reserve();
    ChallengeHost::Install(&host);
}

}  // namespace game
