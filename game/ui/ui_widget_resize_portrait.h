// Screen fitting for single widgets: a widget authored `width` wide for a screen `originWidth`
// wide gets floor(w / h * 800 * width / originWidth) units across (480 instead of 800 for
// landscape), and `height` tall when its width changes. The resize kinds also size a box collider
// on the object and follow screen resizes; the control kind acts once, at creation.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class UIRoot;
class UIWidget;
}  // namespace engine

namespace game {

class UIWidgetResizePortrait : public engine::Component {
  public:
    UIWidgetResizePortrait() = default;

    // floor(w / h * base * width / originWidth).
    [[nodiscard]] static int WidthFor(int w, int h, float base, int width, float originWidth);

    engine::Ref<engine::UIWidget> uiWidget;
    int width = 480;
    int height = 800;
    float originWidth = 480.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    UIWidgetResizePortrait(int w, int h, float origin) : width(w), height(h), originWidth(origin) {}
    [[nodiscard]] virtual float Base() const { return 800.0f; }
    [[nodiscard]] virtual bool FollowsResize() const { return true; }
    void Resize();

  private:
    engine::UIRoot* mRoot = nullptr;
    int mResizeId = 0;
};

class UIWidgetResizeLandscape : public UIWidgetResizePortrait {
  public:
    UIWidgetResizeLandscape() : UIWidgetResizePortrait(800, 480, 800.0f) {}

  protected:
    [[nodiscard]] float Base() const override { return 480.0f; }
};

class UIWidgetControlPortrait : public UIWidgetResizePortrait {
  protected:
    [[nodiscard]] bool FollowsResize() const override { return false; }
};

}  // namespace game
