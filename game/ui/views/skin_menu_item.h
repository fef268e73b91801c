// SkinMenuItem: one row of the skin menu. The ownership rules are UISkinItem's; this adds what the
// row shows: the skin's live preview, its name and, by its state, its price (with a shake button in
// place of the press button while the player cannot afford it), its achievement's progress, or a
// use option with the in-use mark; and a new-skin marker that wiggles now and then until the skin
// is chosen.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "game/skins/skin_manager.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class UITexture;
class UIWidget;
}  // namespace engine

namespace game {

class SkinMenuItem : public UISkinItem {
  public:
    static constexpr std::string_view kTemplatePath = "UI/SkinItem";
    static constexpr std::string_view kPlaceholderPath = "UI/SkinItemPlaceholderPre";
    static void Build(engine::GameObject& root);
    static void BuildPlaceholder(engine::GameObject& root);

    void UpdateShow() override;
    // The press while the skin is unaffordable: a click and a wiggle, never a purchase.
    void OnShakeButtonClick();
    [[nodiscard]] bool IsButtonShake() const { return mIsButtonShake; }
    [[nodiscard]] bool ShouldNotice() const { return mShouldNotice; }
    // The row lies inside the list's window (from the last layout).
    [[nodiscard]] bool IsInWindow() const;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    engine::Ref<engine::UILabel> TitleLabel;
    engine::Ref<engine::GameObject> BuyOptionGO;
    engine::Ref<engine::GameObject> UseOptionGO;
    engine::Ref<engine::GameObject> ProgressOptionGO;
    engine::Ref<engine::UIProgressBar> AchievementProgress;
    engine::Ref<engine::UILabel> CostLabel;
    engine::Ref<engine::UISprite> CostPill;
    engine::Ref<engine::UILabel> AchievementLabel;
    engine::Ref<engine::UILabel> AchievementContentLabel;
    engine::Ref<engine::UIButton> ClickButton;
    engine::Ref<engine::UIButton> ShakeButton;
    engine::Ref<engine::GameObject> ChoosenMarkerGO;
    engine::Ref<engine::UILabel> SkinChoosenText;
    engine::Ref<engine::UISprite> UsePill;
    engine::Ref<engine::GameObject> SkinCheckedGO;
    engine::Ref<engine::GameObject> LockGO;
    engine::Ref<engine::UITexture> SkinShowRenderTex;
    engine::Ref<engine::GameObject> NoticeGO;
    // The list's window, for telling whether the row is on screen.
    engine::Ref<engine::UIWidget> Window;

  private:
    void SetText(engine::UILabel* label, std::string_view text);

    bool mIsButtonShake = false;
    float mNoticeTimer = 0.0f;
    bool mShouldNotice = false;
};

}  // namespace game
