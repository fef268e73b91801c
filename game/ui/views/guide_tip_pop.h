// GuideTipPop: the tutorial's tip over a dark mask. It shows the tip of the current stage, lets
// no press through for BannedDuration so an eager tap does not skip it unread, points at the
// confirm with a hand that bobs between two marks, and closes on the confirm press.
//
// The mask can leave a rectangular hole over what the tip talks about (the length label). The hole
// is kept as the mask's clip vector "_ClipRange0" = (-x/(w/2), -y/(h/2), 1/(w/2), 1/(h/2)), the
// form a clipping shader reads; the four dark panels around the hole are laid out from it.
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "game/modes/guide_manager.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class TweenPosition;
}  // namespace engine

namespace game {

class GuideTipPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GuideTipPop";
    static constexpr float BannedDuration = 0.6f;
    static constexpr float MaskTweenDuration = 0.6f;
    static void Build(engine::GameObject& root);

    // The tip text of a stage; stages without a tip show an empty text.
    [[nodiscard]] static std::string_view TipText(GuideType stage);

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    // The back key does nothing: the tip is read and confirmed.
    void Back(const std::any&, const UIAction&) override {}
    void Update() override;

    // A hole centred at (x, y) of size (w, h), in UI units from the screen's centre.
    void SetMaskHole(glm::vec2 centre, glm::vec2 size);
    void RemoveMaskHole();
    // Centres the hole on the target at once and shrinks it from the whole screen to the target
    // size over MaskTweenDuration.
    void MaskTween(glm::vec2 centre, glm::vec2 size);
    // The same, on a world object seen by the main camera; the hole then follows the object on
    // the screen every frame until the tip closes or the hole is removed.
    void MaskTweenOn(engine::GameObject& target, glm::vec2 size);
    [[nodiscard]] glm::vec4 ClipRange0() const { return mClipRange0; }
    [[nodiscard]] bool PressBanned() const { return mBannedTimer > 0.0f; }

    void Confirm();

    // Raised by the confirm press; set by whoever opens the tip.
    UIAction confirmAction;

    engine::Ref<engine::UILabel> tipLabel;
    engine::Ref<engine::UIButton> confirmButton;
    engine::Ref<engine::TweenPosition> clickPointTween;
    std::array<engine::Ref<engine::UISprite>, 4> maskParts;  // above, below, left and right of the hole
    engine::Ref<engine::UISprite> holeFrame;

  private:
    void LayoutMask();
    // Where the followed object shows, in UI units from the screen's centre; false without one.
    bool FollowedCentre(glm::vec2& centre) const;
    [[nodiscard]] glm::vec2 ScreenSize() const;

    glm::vec4 mClipRange0{0.0f};
    float mBannedTimer = 0.0f;
    bool mTweening = false;
    float mTweenTime = 0.0f;
    glm::vec2 mHoleCentre{0.0f};
    glm::vec2 mHoleTarget{0.0f};
    engine::Ref<engine::GameObject> mFollow;
};

}  // namespace game
