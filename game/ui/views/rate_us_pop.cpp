/*
 * Carries the star choice from the slider to the rating. Entering locks the buttons, empties the
 * slider and raises the UI manager's flag, which leaving lowers again; Update counts the lock
 * down. Each slider change recomputes curStarCount, which enables the rate button and later
 * decides in Rate whether the host is asked.
 */
#include "game/ui/views/rate_us_pop.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_progress_bar.h"
#include "game/audio/audio_manager.h"
#include "game/data/game_statistics.h"
#include "game/host/ads_controller.h"
#include "game/host/platform.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
void Click() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}
}  // namespace

void RateUsPop::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    BaseView::OnEnter(parm, enterFinish);
    if (UIManager* ui = UIManager::Instance()) ui->IsRateUsPageOn = true;
    CanClick = false;
    BannedClickTimer = BannedTime;
    if (rateSlider) rateSlider->SetValue(0.0f);
    // Called directly so that the stars and the button are reset even if setting the slider to 0
    // sends no change.
    OnRateValueChange();
    if (Ads::AdsController* ads = Ads::AdsController::Instance()) ads->ClearCount();
}

void RateUsPop::OnExit(const std::any& parm, const UIAction& exitFinish) {
    BaseView::OnExit(parm, exitFinish);
    if (UIManager* ui = UIManager::Instance()) ui->IsRateUsPageOn = false;
}

void RateUsPop::Update() {
    if (CanClick) return;
    BannedClickTimer -= engine::Time::DeltaTime();
    if (BannedClickTimer <= 0.0f) CanClick = true;
}

void RateUsPop::OnRateValueChange() {
    const float v = rateSlider ? rateSlider->Value() : 0.0f;
    const auto n = static_cast<float>(rateStars.size());
    // Rounding up lights the star under the finger: 0.56 of five stars is 2.8, so three light.
    // Only an exact 0 gives none.
    curStarCount = static_cast<int>(std::ceil(v * n));
    for (std::size_t i = 0; i < rateStars.size(); ++i) {
        if (rateStars[i]) rateStars[i]->SetActive(static_cast<int>(i) < curStarCount);
    }
    if (rateButton) rateButton->SetIsEnabled(curStarCount > 0);
}

void RateUsPop::Rate() {
    if (!CanClick) return;
    Click();
    if (curStarCount > 2) {
        Platform::Rating();
        if (GameStatistics* stats = GameStatistics::Instance()) stats->ChangeRateState(true);
    }
    CloseUI({});
}

void RateUsPop::Quit() {
    // The lock holds for closing too.
    if (!CanClick) return;
    Click();
    CloseUI({});
}

}  // namespace game
