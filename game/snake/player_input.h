// PlayerInput: the snake's end of steering. The head's x when the finger goes down is the anchor;
// the finger's travel moves the target from there.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

class Snake;

class PlayerInput : public engine::Component {
  public:
    // Ready and listening to OnFingerDown; anchors at once.
    void OnDestroy() override { clear(); }
    void init();
    void clear();
    void On_Down();
    // World x the head aims at.
    [[nodiscard]] float HorizontalTarget() const;
    // Moves the anchor (drift and the excess past the track edge).
    void Rectification(float value) { mStartDragPosX += value; }
    [[nodiscard]] bool IsDown() const;
    [[nodiscard]] float CentimeterToMeter() const;
    [[nodiscard]] bool IsReady() const { return getReady; }

    bool getReady = false;
    engine::Ref<game::Snake> Snake;
    float mStartDragPosX = 0.0f;
};

}  // namespace game
