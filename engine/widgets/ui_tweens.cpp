/*
 * Builds tweens by pairing a getter with a setter for one property and handing both to Tweens::To
 * with the end value and the duration in seconds. Steps write through the ordinary setters, so a
 * widget or panel marks its layout changed just as it does for other callers. Some tweens share
 * storage: Color also writes the alpha that Alpha drives, and Position writes both axes, so
 * running such pairs together makes them overwrite each other.
 */
#include "engine/widgets/ui_tweens.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"
#include "engine/widgets/ui_widget.h"

namespace engine {

namespace {

// The z angle of a rotation about z only, in degrees.
float ZDegrees(const glm::quat& q) {
    // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so atan2 gives the half angle
    // and doubling restores the whole. At 90 degrees both are about 0.707, atan2 gives 45 and the
    // result is 90.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

}  // namespace

// The getters and setters hold raw pointers: the library checks the target before every step
// and kills the tween once the widget is gone, so they never run on a destroyed widget.

Tween UITweens::Alpha(UIWidget& widget, float to, float seconds) {
    UIWidget* w = &widget;
    return Tweens::To([w] { return w->Alpha(); }, [w](float a) { w->SetAlpha(a); }, to, seconds).SetTarget(w);
}

Tween UITweens::Alpha(UIPanel& panel, float to, float seconds) {
    UIPanel* p = &panel;
    return Tweens::To([p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, to, seconds).SetTarget(p);
}

Tween UITweens::Color(UIWidget& widget, const glm::vec4& to, float seconds) {
    UIWidget* w = &widget;
    return Tweens::To([w] { return w->Color(); }, [w](const glm::vec4& c) { w->SetColor(c); }, to, seconds)
        .SetTarget(w);
}

Tween UITweens::Scale(UIWidget& widget, float to, float seconds) {
    return Scale(widget, glm::vec2(to), seconds);
}

Tween UITweens::Scale(UIWidget& widget, glm::vec2 to, float seconds) {
    Transform* t = &widget.GetTransform();
    return Tweens::To([t] { return glm::vec2(t->LocalScale()); },
                      [t](glm::vec2 s) {
                          // z is read again at every step, so a change made to it while the tween
                          // runs is kept.
                          t->SetLocalScale({s.x, s.y, t->LocalScale().z});
                      },
                      to, seconds)
        .SetTarget(&widget);
}

Tween UITweens::Rotation(UIWidget& widget, float degrees, float seconds) {
    Transform* t = &widget.GetTransform();
    return Tweens::To([t] { return ZDegrees(t->LocalRotation()); },
                      [t](float z) {
                          // Replaces the whole local rotation, so a tilt about x or y is lost at
                          // the first step.
                          t->SetLocalRotation(glm::angleAxis(glm::radians(z), glm::vec3(0.0f, 0.0f, 1.0f)));
                      },
                      degrees, seconds)
        .SetTarget(&widget);
}

Tween UITweens::Position(UIWidget& widget, glm::vec2 to, float seconds) {
    UIWidget* w = &widget;
    return Tweens::To([w] { return w->LocalPosition(); }, [w](glm::vec2 p) { w->SetLocalPosition(p); }, to,
                      seconds)
        .SetTarget(w);
}

Tween UITweens::PositionX(UIWidget& widget, float to, float seconds) {
    UIWidget* w = &widget;
    return Tweens::To([w] { return w->LocalPosition().x; },
                      [w](float x) {
                          // y is taken fresh at each step rather than captured at the start, which
                          // lets PositionX and PositionY run together on one widget.
                          w->SetLocalPosition({x, w->LocalPosition().y});
                      },
                      to, seconds)
        .SetTarget(w);
}

Tween UITweens::PositionY(UIWidget& widget, float to, float seconds) {
    UIWidget* w = &widget;
    return Tweens::To([w] { return w->LocalPosition().y; },
                      [w](float y) {
                          w->SetLocalPosition({w->LocalPosition().x, y});
                      },
                      to, seconds)
        .SetTarget(w);
}

}  // namespace engine
