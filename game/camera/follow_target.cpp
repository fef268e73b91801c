/*
 * Keeps its node at a recorded offset from a target node, and leaves it in place while there is no
 * target.
 */
#include "game/camera/follow_target.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace game {

void FollowTarget::Start() {
    SetTarget();
    // Measured again after SetTarget, because an override may move this node once SetTargetNode
    // has recorded its offset, as FollowCamera does.
    InitOffset();
}

void FollowTarget::LateUpdate() {
    Follow();
}

engine::Transform* FollowTarget::Target() const {
    engine::GameObject* target = mTarget.Get();
    return target ? &target->GetTransform() : nullptr;
}

void FollowTarget::SetTargetNode(engine::Transform* target) {
    mTarget = engine::Ref<engine::GameObject>(target ? &target->GetGameObject() : nullptr);
    InitOffset();
}

void FollowTarget::InitOffset() {
    if (const engine::Transform* target = Target()) mOffset = target->Position() - GetTransform().Position();
}

void FollowTarget::Follow() {
    if (const engine::Transform* target = Target()) GetTransform().SetPosition(target->Position() - mOffset);
}

}  // namespace game
