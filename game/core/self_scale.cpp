/*
 * Starts a scale tween whose loop count of -1 never ends.
 */
#include "game/core/self_scale.h"

namespace game {

void SelfScale::Start() {
    mPulse = engine::Tweens::Scale(GetTransform(), to, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
