// Screen fitting for whole groups. The portrait UI is designed for 9:16: on taller screens
// ScaleUIPortrait shrinks its object by (w / h) / (9 / 16), on wider ones it stays at 1.
// ScaleUILandscape does the same for the landscape groups with the factor 0.6.
//
// w and h are the screen's pixels, read from the UI root above the object (the input screen when
// there is none); both follow the root's resize notification.
#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/ui_types.h"

namespace engine {
class UIRoot;
}

namespace game {

class ScaleUIPortrait : public engine::Component {
  public:
    static constexpr float kFactor = 1.7777778f;

    // The scale for a screen of w x h pixels: clamp(w / h * factor, 0, 1).
    [[nodiscard]] static float ScaleFor(int w, int h, float factor = kFactor);

    // Raised after each resize with the new scale (the challenge menu listens).
    engine::UIEvent<float> OnScaleChange;

    void Awake() override;
    void OnDestroy() override;

  protected:
    [[nodiscard]] virtual float Factor() const { return kFactor; }
    [[nodiscard]] virtual bool RaisesEvent() const { return true; }

  private:
    void Apply(engine::UIRoot* root, bool notify);

    engine::UIRoot* mRoot = nullptr;
    int mResizeId = 0;
};

class ScaleUILandscape : public ScaleUIPortrait {
  protected:
    [[nodiscard]] float Factor() const override { return 0.6f; }
    [[nodiscard]] bool RaisesEvent() const override { return false; }
};

// The screen's pixel size as the UI sees it: the root's, else the input screen's.
void ScreenPixels(const engine::UIRoot* root, int& w, int& h);

}  // namespace game
