// The skin pop-ups: BuySkinConfirmPop asks before points are spent on a skin, GainSkinConfirmPop
// announces a skin just gained (bought or earned) and AchievementProgressPop shows how far the
// player is with the achievement that earns a locked skin. Each shows the skin's live preview.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "game/core/multicast.h"
#include "game/ui/base_view.h"

namespace engine {
class GameObject;
class UILabel;
class UIProgressBar;
class UISprite;
class UITexture;
}  // namespace engine

namespace game {

// Shows a skin's preview on a picture and keeps it drawn while the pop-up is open.
class SkinPicture : public engine::Component {
  public:
    void Show(int skinID);
    void LateUpdate() override;

    engine::Ref<engine::UITexture> texture;
    int skinID = -1;
};

class BuySkinConfirmPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/BuySkinConfirmPop";
    static void Build(engine::GameObject& root);

    void SetSkinTexture(int skinID);
    // Centres the point icon and the cost side by side.
    void UpdatePosition();
    void Confirm();
    void Cancel();
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;

    Multicast<> OnConfirm{2};
    engine::Ref<SkinPicture> SkinTexture;
    engine::Ref<engine::UILabel> CostLabel;
    engine::Ref<engine::UISprite> PointSpr;
    engine::Ref<engine::UILabel> TitleLabel;
    int mCurrentSkinID = -1;
};

class GainSkinConfirmPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/GainSkinConfirmPop";
    static void Build(engine::GameObject& root);
    static constexpr float kAutoCloseSeconds = 3.0f;

    void ShowSkin(int skinID);
    // Once presses are allowed: raise the confirm action and close.
    void Confirm();
    void Back(const std::any& parm, const UIAction& closeFinish) override;

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnExit(const std::any& parm, const UIAction& exitFinish) override;
    void OnDisable() override;
    void Update() override;

    Multicast<> OnConfirm{4};
    engine::Ref<engine::UILabel> GainSkinLabel;
    engine::Ref<SkinPicture> SkinTexture;
    int mCurrentShowSkinID = -1;
    bool CanClick = false;
    float BannedTime = 0.4f;
    float BannedClickTimer = 0.0f;

  private:
    void Finish();
    float mAutoCloseTimer = 0.0f;
    bool mFinished = false;
};

class AchievementProgressPop : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/AchievementProgressPop";
    static void Build(engine::GameObject& root);

    // Fills the pop-up for the achievement and the skin it earns.
    void Show(int achievementID, int skinID);
    void Confirm();
    // Test builds: unlocks the shown skin and refreshes every row.
    void TestUnlock();

    engine::Ref<engine::UIProgressBar> ProgressBar;
    engine::Ref<engine::UILabel> ProgressLabel;
    engine::Ref<engine::UILabel> ContentLabel;
    engine::Ref<engine::UILabel> TitleLabel;
    engine::Ref<SkinPicture> SkinTexture;
    engine::Ref<engine::GameObject> TestButtonGO;
    int mSkinID = -1;
};

}  // namespace game
