/*
 * Turns the player's drag and the snake's forward speed into one velocity per physics step.
 * FixedUpdate calls Move while the controller is active, and Move remembers the x it aimed for so
 * that the next step can tell the input how far the head fell short. SetActive switches the rigid
 * body between driven and kinematic.
 */
#include "game/snake/snake_body_move_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/smooth_damp.h"
#include "engine/scene/time.h"
#include "game/core/game.h"
#include "game/data/spawn_setting.h"
#include "game/snake/player_input.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_setting.h"

namespace game {

void SnakeBodyMoveController::Awake() {
    mCollider = GetComponent<engine::Collider>();
    mRigidbody = GetComponent<engine::Rigidbody>();
    if (!SnakeBody) SnakeBody = GetComponent<game::SnakeBody>();
    if (auto* c = mCollider.Get()) mSnakeWidth = c->Bounds().size.x;
}

void SnakeBodyMoveController::ResetAim() {
    mVerticalSmoothVelocity = 0.0f;
    mLastMoveNeedRectification = 0.0f;
    // Aiming at the present x makes the first shortfall after a reset zero.
    mLastHorizontalTarget = GetTransform().Position().x;
}

void SnakeBodyMoveController::OnEnable() {
    if (auto* rb = mRigidbody.Get()) {
        rb->SetIsKinematic(true);
        rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                           engine::RigidbodyConstraints::FreezeRotation);
    }
    ResetAim();
}

void SnakeBodyMoveController::SetActive(bool value) {
    mActive = value;
    auto* rb = mRigidbody.Get();
    if (value) {
        // Comes before the rigid body calls because OnEnable makes the body kinematic; the next
        // lines must have the last word.
        SetEnabled(true);
        if (rb) {
            rb->SetIsKinematic(false);
            rb->SetVelocity(glm::vec3(0.0f));
        }
    } else {
        SetEnabled(false);
        if (rb) rb->SetIsKinematic(true);
    }
    if (rb) rb->SetUseGravity(false);
}

void SnakeBodyMoveController::On_Down() {
    ResetAim();
    mHorizontalSmoothVelocity = 0.0f;
}

void SnakeBodyMoveController::FixedUpdate() {
    if (!mActive) return;
    game::SnakeBody* body = SnakeBody.Get();
    if (body && body->isDroping) return;
    Move();
}

void SnakeBodyMoveController::Move() {
    game::SnakeBody* body = SnakeBody.Get();
    auto* rb = mRigidbody.Get();
    if (!body || body->IsDestroyInPool() || !rb) return;
    game::Snake* snake = body->Snake.Get();
    if (!snake) return;
    const GameState state = Game::Instance().GetGameState();
    if (state == GameState::Pause) {
        rb->SetVelocity(glm::vec3(0.0f));
        return;
    }
    PlayerInput* input = snake->PlayerInput();
    // Outside a running game, or before the input is ready, the snake runs straight ahead at full
    // speed without smoothing.
    if (state != GameState::Running || !input || !input->IsReady()) {
        rb->SetVelocity(glm::vec3(0.0f, 0.0f, snake->ForwardSpeed()));
        return;
    }
    const SnakeSetting* s = SnakeSetting::Instance();
    const float smoothH = s ? s->SmoothHorizontalTime : 0.05f;
    const float smoothV = s ? s->SmoothVerticalTime : 0.0f;
    const float maxH = s ? s->SnakeHorizontalSpeedMax() : 10.0f;
    const float threshold = s ? s->VerticalToHorizontalTreshold : 100.0f;
    const float step = engine::Time::FixedDeltaTime();

    float vx = 0.0f;
    if (input->IsDown()) {
        const float x = GetTransform().Position().x;
        // Where the head fell short of the aim (a wall, a block), the finger's mapping moves along.
        input->Rectification(mLastMoveNeedRectification + (x - mLastHorizontalTarget));
        mLastMoveNeedRectification = 0.0f;
        float target = input->HorizontalTarget();
        if (const SpawnSetting* spawn = SpawnSetting::Instance()) {
            // Half the track less one snake width: 5 columns of width 1 and a snake 0.5 wide give
            // 2.0.
            const float limit =
                spawn->Cell().width * static_cast<float>(spawn->Column()) * 0.5f - mSnakeWidth;
            if (std::fabs(target) > limit) {
                const float excess = std::copysign(std::fabs(target) - limit, target);
                // With that limit a target of 2.3 is cut to 2.0, and -0.3 is kept for the input at
                // the next step; on the left the signs are reversed.
                mLastMoveNeedRectification -= excess;
                target -= excess;
            }
        }
        const float aim = engine::SmoothDamp(x, target, mHorizontalSmoothVelocity, smoothH, step);
        // Stored before the speed limit is applied, so distance lost to that limit also counts as
        // shortfall next step.
        mLastHorizontalTarget = aim;
        vx = std::clamp((aim - x) / step, -maxH, maxH);
    }
    // Fast sideways movement slows the run: vx 10 with threshold 100 gives k 0.1 and a forward
    // goal of 90 percent. A threshold of zero or less turns this off.
    const float k = threshold > 0.0f ? std::clamp(std::fabs(vx) / threshold, 0.0f, 1.0f) : 0.0f;
    const float vz = engine::SmoothDamp(rb->Velocity().z, snake->ForwardSpeed() * (1.0f - k),
                                        mVerticalSmoothVelocity, smoothV, step);
    rb->SetVelocity(glm::vec3(vx, 0.0f, vz));
}

}  // namespace game
