/*
 * Carries its node along with the main snake's head: the offset is taken when the message names a
 * new snake, and each LateUpdate applies it to the head's current position.
 */
#include "game/camera/follow_main_snake.h"

#include "engine/scene/transform.h"
#include "game/core/messenger.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"

namespace game {

void FollowMainSnake::Awake() {
    Messenger::AddListener<MsgType::OnMainSnakeChange>(this, &FollowMainSnake::SetTarget);
}

void FollowMainSnake::OnDisable() {
    Messenger::RemoveListener<MsgType::OnMainSnakeChange>(this, &FollowMainSnake::SetTarget);
}

void FollowMainSnake::LateUpdate() {
    Follow();
}

void FollowMainSnake::SetTarget(Snake* targetSnake) {
    mTargetSnake = engine::Ref<Snake>(targetSnake);
    InitOffset();
}

void FollowMainSnake::InitOffset() {
    // Without a head the previous offset stays.
    if (CanFollow()) mOffset = mTargetSnake->Head()->GetTransform().Position() - GetTransform().Position();
}

void FollowMainSnake::Follow() {
    // If the head was at z 10 and this node at 4, the offset is 6; a head at 15 then puts the node
    // at 9.
    if (CanFollow()) GetTransform().SetPosition(mTargetSnake->Head()->GetTransform().Position() - mOffset);
}

bool FollowMainSnake::CanFollow() const {
    const Snake* snake = mTargetSnake.Get();
    return snake && snake->HasHead();
}

}  // namespace game
