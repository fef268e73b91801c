// UITweens: tweens of widgets, built on the tween library.
//
//   engine::UITweens::Alpha(*banner, 0.0f, 0.3f).SetDelay(1.0f).SetUpdate(true);
//   mPulse = engine::UITweens::Scale(*badge, 1.2f, 0.5f).SetLoops(-1,
//   engine::LoopType::Yoyo).SetAutoKill(false);
//
// Each returns an ordinary engine::Tween, so ease, delay, loops, callbacks, unscaled time,
// chains and auto-kill all work as for any tween. The tween's target is the widget (or panel):
// Tweens::Kill(widget) finds it, and when the widget is destroyed the tween dies before it would
// touch it. Positions are the widget's local position in UI units; rotation is about z in
// degrees, taken as given (0 to 720 spins twice). Scale moves the transform, which a button's
// press feedback does not use, so a scaled button still shrinks when pressed.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/tweens.h"

namespace engine {

class UIWidget;
class UIPanel;

class UITweens {
  public:
    // The widget's own alpha (which also fades everything below it).
    static Tween Alpha(UIWidget& widget, float to, float seconds);
    // A panel's alpha: every widget in the panel.
    static Tween Alpha(UIPanel& panel, float to, float seconds);
    // The widget's colour, alpha included.
    static Tween Color(UIWidget& widget, const glm::vec4& to, float seconds);
    // Local scale on x and y; z is left alone.
    static Tween Scale(UIWidget& widget, float to, float seconds);
    static Tween Scale(UIWidget& widget, glm::vec2 to, float seconds);
    // Local z rotation in degrees, from the current angle.
    static Tween Rotation(UIWidget& widget, float degrees, float seconds);
    // Local position in UI units.
    static Tween Position(UIWidget& widget, glm::vec2 to, float seconds);
    static Tween PositionX(UIWidget& widget, float to, float seconds);
    static Tween PositionY(UIWidget& widget, float to, float seconds);
};

}  // namespace engine
