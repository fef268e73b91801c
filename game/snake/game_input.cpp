/*
 * Records where a touch began and how far it has moved in pixels, and converts that to centimetres
 * when Horizontal is asked.
 */
#include "game/snake/game_input.h"

#include "engine/input/input.h"
#include "game/core/messenger.h"
#include "game/snake/snake_setting.h"

namespace game {

void GameInput::OnEnable() {
    engine::Gestures::OnTouchStart(this, &GameInput::OnTouchStart);
    engine::Gestures::OnTouchHeld(this, &GameInput::OnTouchHeld);
    engine::Gestures::OnTouchEnd(this, &GameInput::OnTouchEnd);
}

void GameInput::OnDisable() {
    engine::Gestures::RemoveAll(this);
}

void GameInput::Start() {
    IsDown = false;
    // The engine already falls back to a baseline density when the screen reports none.
    mDPI = engine::Input::Dpi();
}

float GameInput::Horizontal() const {
    const float dpi = mDPI > 0.0f ? mDPI : engine::Input::kFallbackDpi;
    // At 320 dpi, 160 pixels are half an inch, giving 1.27 cm.
    const float cm = mOffsetX / dpi * mInchToCentimeter;
    const SnakeSetting* s = SnakeSetting::Instance();
    return (s && s->IsReverse) ? -cm : cm;
}

void GameInput::OnTouchStart(const engine::GestureTouch& t) {
    IsDown = true;
    mStartPosX = t.position.x;
    // Sent after the flag and start position are set, so listeners see the new touch. The offset
    // is still 0 from the last OnTouchEnd.
    Messenger::Broadcast<MsgType::OnFingerDown>();
}

void GameInput::OnTouchHeld(const engine::GestureTouch& t) {
    mOffsetX = t.position.x - mStartPosX;
}

void GameInput::OnTouchEnd(const engine::GestureTouch&) {
    IsDown = false;
    mOffsetX = 0.0f;
}

}  // namespace game
