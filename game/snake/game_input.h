// GameInput: turns touches into a finger-down flag and a sideways offset in centimetres.
//
// Pixels are converted with the screen's density, so a centimetre of finger travel is the same on
// every phone. Every touch start broadcasts OnFingerDown.
#pragma once

#include "engine/input/gestures.h"
#include "game/core/singleton.h"

namespace game {

class GameInput : public SingletonScene<GameInput> {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Centimetres the finger moved sideways since it went down; mirrored with IsReverse.
    [[nodiscard]] float Horizontal() const;

    float mInchToCentimeter = 2.54f;
    float mDPI = 0.0f;
    bool IsDown = false;
    float mStartPosX = 0.0f;
    float mOffsetX = 0.0f;

  private:
    void OnTouchStart(const engine::GestureTouch& t);
    void OnTouchHeld(const engine::GestureTouch& t);
    void OnTouchEnd(const engine::GestureTouch& t);
};

}  // namespace game
