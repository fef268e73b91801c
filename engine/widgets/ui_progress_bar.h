// UIProgressBar and UISlider: a value in 0..1 shown by a fill sprite and an optional thumb.
//
// The bar is the widget's rectangle; the fill is a sprite (usually sliced or filled) whose fill
// amount follows the value, the thumb a child widget moved along the bar's length. Setting the
// value moves both at once. A slider is a bar the player drags: the value follows the finger
// along the bar.
#pragma once

#include "engine/widgets/ui_sprite.h"

namespace engine {

class UIProgressBar : public UIWidget {
  public:
    enum class Direction : std::int32_t { LeftToRight, BottomToTop };

    [[nodiscard]] float Value() const { return mValue; }
    // Clamped to 0..1; notifies the listeners when it changes.
    void SetValue(float value);
    [[nodiscard]] UIEvent<UIProgressBar&, float>& OnChange() { return mOnChange; }

    void SetDirection(Direction d) { mDirection = d; }
    // The sprite whose fill amount shows the value.
    void SetFill(UISprite* fill);
    // A child widget placed at the value's point along the bar, between the two shares of its
    // length (0.2 and 0.8 keep a hand inside a track's rounded ends).
    void SetThumb(UIWidget* thumb, float from = 0.0f, float to = 1.0f);

    void OnRootResized() override { Apply(); }

  protected:
    void Apply();
    [[nodiscard]] float ValueAt(glm::vec2 local) const;

  private:
    UIEvent<UIProgressBar&, float> mOnChange;
    Ref<UISprite> mFill;
    Ref<UIWidget> mThumb;
    float mThumbFrom = 0.0f, mThumbTo = 1.0f;
    float mValue = 0.0f;
    Direction mDirection = Direction::LeftToRight;
};

class UISlider : public UIProgressBar {
  public:
    UISlider();

    // The listeners also hear the initial value once at start, like a toggle's.
    void Start() override;
    void OnTouchDown(const UITouch& t) override;
    void OnTouchMove(const UITouch& t) override;
};

}  // namespace engine
