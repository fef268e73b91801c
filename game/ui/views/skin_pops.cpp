/*
 * Fills and closes the three skin pop-ups and keeps their previews drawn. The opener calls the
 * fill method once the view enters, and SkinPicture then requests its skin's preview each frame.
 * Buying and gaining report back through OnConfirm, whose listeners are added per showing and
 * cleared in OnExit. The gain pop-up also runs two timers, one that holds back early presses and
 * one that closes it unaided.
 */
#include "game/ui/views/skin_pops.h"

#include <algorithm>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_sprite.h"
#include "game/audio/audio_manager.h"
#include "game/modes/achievement_manager.h"
#include "game/skins/skin_manager.h"
#include "game/ui/skin_camera_manager.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/view_host.h"

namespace game {

namespace {

void ButtonClick() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
}

// Gives a view into the row's own title, so it must be used before that row goes away; callers
// pass it straight to a label. An unknown skin yields an empty title.
std::string_view SkinTitle(int skinID) {
    const SkinManager* skins = SkinManager::Instance();
    const UISkinItem* item = skins ? skins->GetSkinItemByID(skinID) : nullptr;
    return item ? std::string_view(item->Title) : std::string_view();
}

}  // namespace

// ---- the picture -------------------------------------------------------------------------------------

void SkinPicture::Show(int id) {
    // Stored even when no texture can be set yet, because LateUpdate needs the ID to keep asking
    // for the preview.
    skinID = id;
    const SkinCameraManager* cameras = SkinCameraManager::Instance();
    if (texture && cameras) {
        const engine::UITextureId t = cameras->GetTextureBySkinID(id);
        // A preview that does not exist yet leaves the current picture in place instead of
        // blanking it.
        if (t != engine::UITextureId{}) texture->SetTexture(t);
    }
}

void SkinPicture::LateUpdate() {
    // A negative ID means that no skin has been shown yet, so nothing is requested.
    if (skinID < 0) return;
    if (SkinCameraManager* cameras = SkinCameraManager::Instance()) cameras->ShowOnScreen(skinID);
}

// ---- buying ------------------------------------------------------------------------------------------

void BuySkinConfirmPop::SetSkinTexture(int skinID) {
    mCurrentSkinID = skinID;
    if (SkinTexture) SkinTexture->Show(skinID);
    if (TitleLabel) TitleLabel->SetText(SkinTitle(skinID));
}

void BuySkinConfirmPop::UpdatePosition() {
    engine::UISprite* icon = PointSpr.Get();
    engine::UILabel* label = CostLabel.Get();
    if (!icon || !label) return;
    const int a = static_cast<int>(icon->Width());
    const int b =
        static_cast<int>(engine::UILabel::MeasureWidth(label->Text(), label->FontStyle(), label->FontSize()));
    // Half the total width of icon, label and a gap of 20. With an icon 40 wide and a text 60
    // wide, h is 60: the icon goes to x -40 and the label to 30. If both are positioned by their
    // centres, they span -60 to -20 and 0 to 60, which is symmetric about zero. Longer prices push
    // both outwards.
    const int h = (a + b + 20) / 2;
    const float y = icon->LocalPosition().y;
    icon->SetLocalPosition({static_cast<float>(-h + a / 2), y});
    label->SetLocalPosition({static_cast<float>(h - b / 2), y});
}

void BuySkinConfirmPop::Confirm() {
    ButtonClick();
    // Closing is left to the listener: the skin menu's ConfirmBuySkin closes this pop-up before it
    // buys.
    OnConfirm.Invoke();
}

void BuySkinConfirmPop::Cancel() {
    ButtonClick();
    CloseUI({});
}

void BuySkinConfirmPop::OnExit(const std::any& parm, const UIAction& exitFinish) {
    // The next showing adds its listener anew; one kept from this showing would make a single
    // confirm run the purchase twice.
    OnConfirm.Clear();
    BaseView::OnExit(parm, exitFinish);
}

// ---- gaining -----------------------------------------------------------------------------------------

void GainSkinConfirmPop::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    // Resets what the last showing left behind. Without it, a reused pop-up would still be marked
    // finished and would neither time out nor accept a press.
    mAutoCloseTimer = kAutoCloseSeconds;
    BannedClickTimer = BannedTime;
    CanClick = false;
    mFinished = false;
    BaseView::OnEnter(parm, enterFinish);
}

void GainSkinConfirmPop::ShowSkin(int skinID) {
    mCurrentShowSkinID = skinID;
    // Opens this skin's camera for the announcement; OnDisable closes it using the ID stored here.
    if (SkinCameraManager* cameras = SkinCameraManager::Instance()) cameras->OpenCamera(skinID);
    if (GainSkinLabel) GainSkinLabel->SetText(SkinTitle(skinID));
    if (SkinTexture) SkinTexture->Show(skinID);
}

void GainSkinConfirmPop::Update() {
    if (mFinished) return;
    // Presses are refused for the first BannedTime seconds, 0.4 by default, so a tap meant for the
    // previous screen does not dismiss the news. The closing timer runs during that time too, so
    // the full stay is 3 seconds, not 3.4.
    if (!CanClick) {
        BannedClickTimer -= engine::Time::DeltaTime();
        if (BannedClickTimer <= 0.0f) CanClick = true;
    }
    mAutoCloseTimer -= engine::Time::DeltaTime();
    if (mAutoCloseTimer <= 0.0f) Finish();
}

void GainSkinConfirmPop::Confirm() {
    if (!CanClick || mFinished) return;
    ButtonClick();
    Finish();
}

void GainSkinConfirmPop::Back(const std::any&, const UIAction&) {
    // Going back skips the CanClick wait and makes no click, but still raises the confirm action.
    Finish();
}

// The confirm action is raised once, whichever way the pop-up goes.
void GainSkinConfirmPop::Finish() {
    if (mFinished) return;
    // Set before the listeners run, so a listener that leads back here finds the work done and
    // cannot raise the action again.
    mFinished = true;
    OnConfirm.Invoke();
    CloseUI({});
}

void GainSkinConfirmPop::OnDisable() {
    if (SkinCameraManager* cameras = SkinCameraManager::Instance()) cameras->CloseCamera(mCurrentShowSkinID);
}

void GainSkinConfirmPop::OnExit(const std::any& parm, const UIAction& exitFinish) {
    // Cleared after the confirm has been raised, so listeners do not pile up over repeated
    // showings.
    OnConfirm.Clear();
    BaseView::OnExit(parm, exitFinish);
}

// ---- achievement progress ----------------------------------------------------------------------------

void AchievementProgressPop::Show(int achievementID, int skinID) {
    // Remembered for TestUnlock, which takes no argument.
    mSkinID = skinID;
    if (SkinTexture) SkinTexture->Show(skinID);
    if (TitleLabel) TitleLabel->SetText(SkinTitle(skinID));
    if (TestButtonGO) TestButtonGO->SetActive(ViewHost::Current().ForTest());
    const AchievementManager* achievements = AchievementManager::Instance();
    const AchievementBase* a = achievements ? achievements->GetAchievementByID(achievementID) : nullptr;
    // Without the achievement, the picture and title set above stay, while the bar and its texts
    // keep their previous contents.
    if (!a) {
        engine::Log::Warning("no achievement with id {}", achievementID);
        return;
    }
    if (ProgressBar) ProgressBar->SetValue(a->GetProgress());
    if (ProgressLabel) ProgressLabel->SetText(a->GetProgressText());
    if (ContentLabel) ContentLabel->SetText(a->Content);
}

void AchievementProgressPop::Confirm() {
    ButtonClick();
    CloseUI({});
}

void AchievementProgressPop::TestUnlock() {
    if (!ViewHost::Current().ForTest()) return;
    SkinManager* skins = SkinManager::Instance();
    if (!skins) return;
    // A skin that is already unlocked is left alone, so repeated presses do not unlock it again;
    // the rows are redrawn either way.
    if (UISkinItem* item = skins->GetSkinItemByID(mSkinID); item && !item->IsUnLock()) item->UnLock();
    skins->UpdateAllSkinItemShow();
}

}  // namespace game
