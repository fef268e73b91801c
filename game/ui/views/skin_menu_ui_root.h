// SkinMenuUIRoot: the skin menu. A title bar with the way back and the point balance over a
// scrolling list of every skin of the skin table, each with its live preview. Pressing a row
// chooses an unlocked skin, offers to buy a locked one, or shows how far the player is with the
// achievement that earns it; every skin gained (bought, or earned while away) is announced with the
// skin-gained pop-up, one at a time.
//
// The list is built on the first opening and kept for the life of the view; the previews are the
// skin camera manager's, made from that list. The menu covers the whole screen, so while it shows
// the world's camera draws nothing.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "game/ui/base_view.h"

namespace engine {
class Camera;
class GameObject;
class UILabel;
class UIScrollView;
class UISprite;
class UIWidget;
}  // namespace engine

namespace game {

class SkinMenuUIRoot : public BaseView {
  public:
    static constexpr std::string_view kTemplatePath = "UI/SkinMenuUIRoot";
    static void Build(engine::GameObject& root);

    // The press on a row, bound to every row with its skin's ID.
    void SkinItemButtonClick(int skinID);
    void ReplaceSkin(int skinID);
    // The buy pop-up's confirm: pays for the skin last pressed, chooses it and announces it.
    void ConfirmBuySkin();
    void ShowGainSkin(int skinID);
    void UpdatePointInfo(int point);
    // Back to the main menu (the button also clicks).
    void BackToMainMenu();
    void Back(const std::any& parm, const UIAction& closeFinish) override;
    // Test builds: 1000 points and every row refreshed.
    void Test_GainPoint();

    void OnEnter(const std::any& parm, const UIAction& enterFinish) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    [[nodiscard]] bool IsLoadSkin() const { return mIsLoadSkin; }
    [[nodiscard]] bool IsShowGainSkin() const { return mIsShowGainSkin; }

    engine::Ref<engine::UILabel> PointLabel;
    engine::Ref<engine::UIScrollView> ScrollView;
    engine::Ref<engine::UIWidget> ScrollContent;
    engine::Ref<engine::GameObject> TestButtonGO;
    int CurrentClickSkinItemID = -1;

  private:
    void LoadSkinList();
    void Refresh();
    void GainSkinConfirmed();
    void GoToMainMenu();

    engine::Ref<engine::Camera> mHiddenCamera;  // the world's camera, off while the menu covers it
    bool mIsLoadSkin = false;
    bool mIsShowGainSkin = false;
    bool mListening = false;
};

}  // namespace game
