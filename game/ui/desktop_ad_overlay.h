// DesktopAdOverlay: draws the desktop host's simulated advertisements in the window, on the top
// of the UI: a banner strip at the bottom while a banner shows, and a full-screen cover while an
// interstitial or a rewarded video runs, with its countdown and a skip button. A click on the
// button, or Space or Enter, ends the advertisement early (a video then counts as skipped).
//
// It only reads the host's state and calls Skip(); the host bridge's interface is untouched.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
class UIRoot;
}  // namespace engine

namespace game {

class DesktopHost;

class DesktopAdOverlay : public engine::Component {
  public:
    // Above every view layer and the transition cover.
    static constexpr int kPanelDepth = 100;

    // Builds the overlay under the UI root for that host (which outlives the scene).
    static DesktopAdOverlay* Create(engine::UIRoot& root, DesktopHost& host);

    [[nodiscard]] bool CoverShown() const;
    [[nodiscard]] bool BannerShown() const;

    void Update() override;

  private:
    void Build();
    void Refresh(bool force);

    DesktopHost* mHost = nullptr;
    engine::Ref<engine::GameObject> mBanner;
    engine::Ref<engine::GameObject> mCover;
    engine::Ref<engine::UILabel> mTitle;
    engine::Ref<engine::UILabel> mCountdown;
    engine::Ref<engine::UILabel> mHint;
    engine::Ref<engine::UISprite> mProgress;
    engine::Ref<engine::UIButton> mSkip;
    engine::Ref<engine::UILabel> mSkipLabel;
    int mShownKind = -1;
    int mShownSeconds = -1;
    float mTotal = 0.0f;
};

}  // namespace game
