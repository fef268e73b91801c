/*
 * Turns finger travel into a world x for the head, measured from an anchor that each finger-down
 * moves to the head's current position.
 */
#include "game/snake/player_input.h"

#include "game/core/messenger.h"
#include "game/snake/game_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_body_move_controller.h"
#include "game/snake/snake_setting.h"

namespace game {

void PlayerInput::init() {
    // Guards against adding the listener twice; clear has the matching check.
    if (getReady) return;
    getReady = true;
    Messenger::AddListener<MsgType::OnFingerDown>(this, &PlayerInput::On_Down);
    On_Down();
}

void PlayerInput::clear() {
    if (!getReady) return;
    getReady = false;
    Messenger::RemoveListener<MsgType::OnFingerDown>(this, &PlayerInput::On_Down);
}

void PlayerInput::On_Down() {
    // The type needs its namespace because the member Snake hides it here.
    game::Snake* s = Snake.Get();
    // Without a head the old anchor stays.
    if (!s || !s->HasHead()) return;
    mStartDragPosX = s->Position().x;
    if (auto* mc = s->Head()->SnakeMoveController.Get()) mc->On_Down();
}

float PlayerInput::HorizontalTarget() const {
    const GameInput* in = GameInput::Instance();
    const float cm = in ? in->Horizontal() : 0.0f;
    // An anchor of 2, 1.5 cm of travel and a factor of 2 give 5.
    return mStartDragPosX + cm * CentimeterToMeter();
}

bool PlayerInput::IsDown() const {
    const GameInput* in = GameInput::Instance();
    return in && in->IsDown;
}

float PlayerInput::CentimeterToMeter() const {
    const SnakeSetting* s = SnakeSetting::Instance();
    return s ? s->CentimeterToMeter : 1.0f;
}

}  // namespace game
