/*
 * Draws one skin row from its ownership state and keeps it alive frame by frame. UpdateShow hides
 * the optional parts, then turns on those for one state: achievement progress, price, in use or
 * ready to use. It also arms the notice timer that Update counts down to repeat the wiggle.
 * LateUpdate fetches the preview texture once it exists and asks the camera manager to draw it
 * while the row overlaps the list's window.
 */
#include "game/ui/views/skin_menu_item.h"

#include "engine/scene/game_object.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_sprite.h"
#include "game/audio/audio_manager.h"
#include "game/data/point_manager.h"
#include "game/skins/achievement_progress.h"
#include "game/ui/skin_camera_manager.h"
#include "game/ui/views/view_kit.h"

namespace game {

namespace {

// Touches the object only when its state differs, so repeated refreshes don't switch it
// needlessly; an empty reference is ignored.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* o = go.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}

// The row colours of the states: what the player owns is bright, what is out of reach greyed.
constexpr glm::vec4 kAffordablePill = ViewKit::kOrange;
constexpr glm::vec4 kUnaffordablePill{0.78f, 0.78f, 0.84f, 1.0f};
constexpr glm::vec4 kUnaffordableText{0.86f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kUsePill = ViewKit::kBlue;
constexpr glm::vec4 kInUsePill = ViewKit::kGreen;

}  // namespace

void SkinMenuItem::SetText(engine::UILabel* label, std::string_view text) {
    if (label) label->SetText(text);
}

// Can be called again at any time: it starts from a blank row, so nothing from the previous state
// survives. The branches return early, and their order matters, because the use option at the end
// is reached by unlocked skins alone.
void SkinMenuItem::UpdateShow() {
    UISkinItem::UpdateShow();
    SetText(TitleLabel.Get(), Title);
    Show(BuyOptionGO, false);
    Show(ProgressOptionGO, false);
    Show(UseOptionGO, false);
    Show(ChoosenMarkerGO, false);
    Show(SkinCheckedGO, false);
    Show(NoticeGO, false);
    mShouldNotice = false;

    const SkinManager* skins = SkinManager::Instance();
    const bool unlocked = IsUnLock();
    Show(LockGO, !unlocked);
    if (ClickButton) ClickButton->SetIsEnabled(true);
    if (ShakeButton) ShakeButton->GetGameObject().SetActive(false);

    if (!unlocked && GainWay == SkinGainWay::Achievement) {
        Show(ProgressOptionGO, true);
        const float progress = AchievementProgress::Current().Of(AchievementID);
        // A negative progress is shown as an empty bar: -1 becomes 0, while 0.4 passes through
        // unchanged.
        if (AchievementProgress) AchievementProgress->SetValue(progress < 0.0f ? 0.0f : progress);
        SetText(AchievementLabel.Get(), AchievementProgress::Current().ProgressText(AchievementID));
        SetText(AchievementContentLabel.Get(), AchievementProgress::Current().Content(AchievementID));
        return;
    }
    if (!unlocked && GainWay == SkinGainWay::Buy) {
        SetText(CostLabel.Get(), std::to_string(Cost));
        Show(BuyOptionGO, true);
        // Having exactly the price is enough: with a cost of 500, a balance of 500 is affordable
        // and 499 is not.
        const bool affordable = PointManager::GamePoint() >= Cost;
        // The two buttons swap places, so one press target is active at a time. The shake button
        // was already hidden above for the other states.
        if (ClickButton) ClickButton->GetGameObject().SetActive(affordable);
        if (ShakeButton) ShakeButton->GetGameObject().SetActive(!affordable);
        if (CostPill) CostPill->SetColor(affordable ? kAffordablePill : kUnaffordablePill);
        if (CostLabel) CostLabel->SetColor(affordable ? ViewKit::kWhite : kUnaffordableText);
        return;
    }
    // An earlier pass through the buy branch may have hidden the press button; without this, a
    // skin bought after being unaffordable could not be pressed.
    if (ClickButton) ClickButton->GetGameObject().SetActive(true);
    if (!unlocked) return;  // a free skin not yet unlocked: nothing to offer
    Show(UseOptionGO, true);
    const bool inUse = skins && skins->GetCurrentSkinID() == ID;
    if (inUse) {
        SetText(SkinChoosenText.Get(), "IN USE");
        Show(SkinCheckedGO, true);
        Show(ChoosenMarkerGO, true);
        if (UsePill) UsePill->SetColor(kInUsePill);
        return;
    }
    SetText(SkinChoosenText.Get(), "USE");
    if (UsePill) UsePill->SetColor(kUsePill);
    if (skins && skins->AchievementSkinNeedNotice(ID)) {
        Show(NoticeGO, true);
        mShouldNotice = true;
        // Zero makes the first wiggle start on the next Update; later ones wait for a random
        // delay.
        mNoticeTimer = 0.0f;
    }
}

void SkinMenuItem::OnShakeButtonClick() {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClick(false);
    // A press during a running wiggle still clicks but starts no second shake on top of the first.
    if (mIsButtonShake) return;
    mIsButtonShake = true;
    engine::Tweens::ShakeRotation(GetTransform(), 0.5f, glm::vec3(0.0f, 0.0f, 10.0f), 50, 90.0f, true);
}

void SkinMenuItem::OnEnable() {
    // A wiggle cut short by hiding the row must not leave the flag set, or the reopened row could
    // ignore its first press.
    mIsButtonShake = false;
    if (SkinShowRenderTex) {
        if (const SkinCameraManager* cameras = SkinCameraManager::Instance())
            SkinShowRenderTex->SetTexture(cameras->GetTextureBySkinID(ID));
    }
}

void SkinMenuItem::Update() {
    // The wiggle is over once the transform is no longer tweened: the next press may shake again.
    if (mIsButtonShake && !engine::Tweens::IsTweening(&GetGameObject())) mIsButtonShake = false;
    if (!mShouldNotice) return;
    mNoticeTimer -= engine::Time::DeltaTime();
    if (mNoticeTimer > 0.0f) return;
    if (engine::GameObject* notice = NoticeGO.Get())
        engine::Tweens::ShakeScale(notice->GetTransform(), 0.4f, 0.5f, 10, 90.0f, true);
    // The next wiggle comes after a fresh delay of 1 to 3 seconds, so rows with notices drift
    // apart instead of moving in step.
    mNoticeTimer = engine::Random::Range(1.0f, 3.0f);
}

// Tests whether the picture's rectangle overlaps the window's, with touching edges counted as
// outside. For a window from y 0 to 600, a picture from 590 to 690 is in, and one from 600 to 700
// is out. When either widget is missing the answer is true, so the preview is drawn rather than
// lost.
bool SkinMenuItem::IsInWindow() const {
    const engine::UIWidget* window = Window.Get();
    const engine::UIWidget* picture = SkinShowRenderTex.Get();
    if (!window || !picture) return true;
    const engine::UIRect w = window->RootRect();
    const engine::UIRect p = picture->RootRect();
    return p.max.x > w.min.x && p.min.x < w.max.x && p.max.y > w.min.y && p.min.y < w.max.y;
}

void SkinMenuItem::LateUpdate() {
    SkinCameraManager* cameras = SkinCameraManager::Instance();
    if (!cameras || !SkinShowRenderTex) return;
    // The previews are made a frame after the list: the row takes its picture as soon as it exists.
    if (SkinShowRenderTex->Texture() == engine::UITextureId{})
        SkinShowRenderTex->SetTexture(cameras->GetTextureBySkinID(ID));
    // Asked again each frame, so a row scrolled out of the window simply stops requesting its
    // preview.
    if (IsInWindow()) cameras->ShowOnScreen(ID);
}

}  // namespace game
