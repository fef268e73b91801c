/*
 * Drives the tutorial tip: its text, the short press ban and the dark mask with its hole. Hole
 * requests end in mClipRange0, and LayoutMask turns that vector into panel positions, so the two
 * change together. MaskTween records a centre and target size, and Update then shrinks the hole
 * frame by frame, re-reading the centre while an object is followed. Confirm is refused until the
 * ban has run out, and OnExit drops the followed object and the action, so both must be set again
 * for the next opening.
 */
#include "game/ui/views/guide_tip_pop.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_tweener.h"
#include "game/ui/ui_manager.h"

namespace game {

std::string_view GuideTipPop::TipText(GuideType stage) {
    switch (stage) {
        case GuideType::Move:
            return "Slider your finger to move suasages.";
        case GuideType::Length:
            return "Here is the number of sausages you have.";
        case GuideType::Food:
            return "Collect sausages to increase your length.";
        case GuideType::Block:
            return "Hit smaller machines to lose less sausages.";
        case GuideType::AwardBlock:
            return "Eat up rainbow sausage to be invincible.";
        default:
            return "";
    }
}

glm::vec2 GuideTipPop::ScreenSize() const {
    const UIManager* ui = UIManager::Instance();
    return ui ? glm::vec2(ui->UIScreenWidth, ui->UIScreenHeight)
              : glm::vec2(UIManager::kReferenceWidth, UIManager::kReferenceHeight);
}

void GuideTipPop::OnEnter(const std::any& parm, const UIAction& enterFinish) {
    const GuideManager* guide = GuideManager::Instance();
    const GuideType stage = guide ? guide->CurrentGuideStage() : GuideType::None;
    if (tipLabel) {
        if (stage == GuideType::AwardBlock) {
            const glm::vec2 p = tipLabel->LocalPosition();
            tipLabel->SetLocalPosition({p.x, 0.0f});
        }
        tipLabel->SetText(TipText(stage));
    }
    mBannedTimer = BannedDuration;
    if (confirmButton) confirmButton->SetIsEnabled(false);
    if (clickPointTween) {
        clickPointTween->ResetToBeginning();
        clickPointTween->PlayForward();
    }
    BaseView::OnEnter(parm, enterFinish);
}

void GuideTipPop::OnExit(const std::any& parm, const UIAction& exitFinish) {
    mTweening = false;
    mFollow = nullptr;
    confirmAction = {};
    BaseView::OnExit(parm, exitFinish);
}

void GuideTipPop::Update() {
    const float dt = engine::Time::DeltaTime();
    if (mBannedTimer > 0.0f) {
        mBannedTimer -= dt;
        // Runs on the one frame in which the ban crosses zero; later frames skip the block because
        // the timer is no longer positive.
        if (mBannedTimer <= 0.0f && confirmButton) confirmButton->SetIsEnabled(true);
    }
    // Writes the new centre straight into mHoleCentre. When the object cannot be located the old
    // centre stays, so the hole rests where it was last seen.
    const bool moved = FollowedCentre(mHoleCentre);
    if (mTweening) {
        mTweenTime = std::min(mTweenTime + dt, MaskTweenDuration);
        const float t = mTweenTime / MaskTweenDuration;
        const glm::vec2 full = ScreenSize();
        // On a 720 x 1280 screen with a 200 x 100 target, t = 0.5 gives a hole of 460 x 690.
        SetMaskHole(mHoleCentre, full + (mHoleTarget - full) * t);
        if (mTweenTime >= MaskTweenDuration) mTweening = false;
    } else if (moved) {
        SetMaskHole(mHoleCentre, mHoleTarget);
    }
}

bool GuideTipPop::FollowedCentre(glm::vec2& centre) const {
    const engine::GameObject* target = mFollow.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!target || !camera || !target->ActiveInHierarchy()) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(target->GetTransform().Position());
    // A point at or behind the camera plane has no usable place on the screen, although x and y
    // still hold numbers.
    if (v.z <= 0.0f) return false;
    const glm::vec2 screen = ScreenSize();
    // Moves the origin from the viewport's corner to the screen's centre: a viewport x of 0.75 on
    // a width of 720 becomes 180.
    centre = {(v.x - 0.5f) * screen.x, (v.y - 0.5f) * screen.y};
    return true;
}

void GuideTipPop::MaskTweenOn(engine::GameObject& target, glm::vec2 size) {
    // Set before the lookup because FollowedCentre reads mFollow. If the target cannot be located,
    // the mask falls back to having no hole.
    mFollow = &target;
    glm::vec2 centre{0.0f};
    if (!FollowedCentre(centre)) {
        mFollow = nullptr;
        RemoveMaskHole();
        return;
    }
    MaskTween(centre, size);
}

void GuideTipPop::SetMaskHole(glm::vec2 centre, glm::vec2 size) {
    // The lower limit keeps the divisions below finite for a zero size, and z and w nonzero, which
    // LayoutMask takes to mean that a hole exists.
    const glm::vec2 half = glm::max(size * 0.5f, glm::vec2(1e-3f));
    // A centre of (100, 50) with size (200, 100) has half sizes (100, 50) and gives (-1, -1, 0.01,
    // 0.02).
    mClipRange0 = {-centre.x / half.x, -centre.y / half.y, 1.0f / half.x, 1.0f / half.y};
    LayoutMask();
}

void GuideTipPop::RemoveMaskHole() {
    mTweening = false;
    mFollow = nullptr;
    mClipRange0 = glm::vec4(0.0f);
    LayoutMask();
}

void GuideTipPop::MaskTween(glm::vec2 centre, glm::vec2 size) {
    mHoleCentre = centre;
    mHoleTarget = size;
    mTweenTime = 0.0f;
    mTweening = true;
    SetMaskHole(centre, ScreenSize());
}

void GuideTipPop::LayoutMask() {
    // The panels reach well past the screen so tall phones are dimmed edge to edge.
    constexpr float kFar = 4000.0f;
    const bool hole = mClipRange0.z != 0.0f && mClipRange0.w != 0.0f;
    if (!hole) {
        // Without a hole the first panel covers the screen alone. The others are hidden, since
        // overlapping translucent panels would darken the picture further.
        if (maskParts[0]) {
            maskParts[0]->SetLocalPosition({0.0f, 0.0f});
            maskParts[0]->SetSize({kFar, kFar});
        }
        for (std::size_t i = 1; i < maskParts.size(); ++i) {
            if (maskParts[i]) maskParts[i]->GetGameObject().SetActive(false);
        }
        if (holeFrame) holeFrame->GetGameObject().SetActive(false);
        return;
    }
    // Undoes the packing in SetMaskHole: 1 / 0.01 gives back the half width 100, and -(-1) * 100
    // the centre x.
    const glm::vec2 half{1.0f / mClipRange0.z, 1.0f / mClipRange0.w};
    const glm::vec2 c{-mClipRange0.x * half.x, -mClipRange0.y * half.y};
    const float top = c.y + half.y, bottom = c.y - half.y, left = c.x - half.x, right = c.x + half.x;
    // With the hole's top at 100, the upper panel is centred at y = 2050 with height 3900, so it
    // spans 100 to 4000. The side panels take just the hole's height, so no two panels overlap.
    const std::array<glm::vec4, 4> rects{
        glm::vec4(0.0f, (top + kFar) * 0.5f, 2.0f * kFar, kFar - top),        // above
        glm::vec4(0.0f, (bottom - kFar) * 0.5f, 2.0f * kFar, bottom + kFar),  // below
        glm::vec4((left - kFar) * 0.5f, c.y, left + kFar, top - bottom),      // left
        glm::vec4((right + kFar) * 0.5f, c.y, kFar - right, top - bottom),    // right
    };
    for (std::size_t i = 0; i < maskParts.size(); ++i) {
        if (!maskParts[i]) continue;
        maskParts[i]->GetGameObject().SetActive(true);
        maskParts[i]->SetLocalPosition({rects[i].x, rects[i].y});
        // An edge beyond kFar would give a negative size, which is cut to zero.
        maskParts[i]->SetSize({std::max(rects[i].z, 0.0f), std::max(rects[i].w, 0.0f)});
    }
    if (holeFrame) {
        holeFrame->GetGameObject().SetActive(true);
        holeFrame->SetLocalPosition(c);
        holeFrame->SetSize(2.0f * half + glm::vec2(16.0f));
    }
}

void GuideTipPop::Confirm() {
    if (PressBanned()) return;
    // Moved into a local first, so the call does not depend on the member, which OnExit clears,
    // and a nested Confirm finds no action to raise twice.
    UIAction action = std::move(confirmAction);
    confirmAction = {};
    if (action) action();
    CloseUI(UIAction{});
}

}  // namespace game
