/*
 * Keeps a flag on the UI manager raised while the daily-login notice is up and writes the
 * played-day count into its label.
 */
#include "game/ui/views/daily_login_pop.h"

#include <string>

#include "engine/widgets/ui_label.h"
#include "game/audio/audio_manager.h"
#include "game/data/login_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

void DailyLoginPop::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    if (UIManager* ui = UIManager::Instance()) ui->IsDailyLoginPageOn = true;
    if (DaysLabel) {
        const LoginManager* login = LoginManager::Instance();
        // Without a login manager the count falls back to 0 and reads "0 DAYS PLAYED"; exactly 1
        // takes the singular.
        const int days = login ? login->LoginNumberOfDay() : 0;
        DaysLabel->SetText(days == 1 ? std::string("1 DAY PLAYED") : std::to_string(days) + " DAYS PLAYED");
    }
    BaseView::OnEnter(parm, enterFinish);
}

void DailyLoginPop::OnExit(const std::any& parm, const UIAction& exitFinish) {
    BaseView::OnExit(parm, exitFinish);
    // Lowered after the base exit has run, the mirror of OnEnter, which raises it before the base
    // enter.
    if (UIManager* ui = UIManager::Instance()) ui->IsDailyLoginPageOn = false;
}

void DailyLoginPop::Confirm() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
    CloseUI({});
}

}  // namespace game
