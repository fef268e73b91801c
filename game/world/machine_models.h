// The five machine kinds: the moving parts on top of a block, their animator (an "Idle" and an
// "Attack" state switched by the "Attack" flag), their attack clips, whose events call the kind's
// controller and attack component at the frames the parts strike, and the kind's effects.
//
//   Press     a plate on two columns slams down (ZEMBlock1AnimationController, squash attack).
//   Grill     a grate whose flames roar while it attacks (ZEMBlock2AnimationController).
//   Hammers   two hammers on hinges pound the front corners in turn (ZEMBlock3AnimationController,
//             smash attack).
//   Zapper    two coils that crackle, and arc hard while attacking (ZEMBlock4AnimationController).
//   Scissors  a pair of blades lying on the roof opens and snips (ZEMBlock5AnimationController,
//             clip attack).
//
// Meshes, materials, clips and the animator's state machine are made once per kind and shared by
// every machine of that kind; each machine has only its own objects and animator.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/animation/animator.h"
#include "engine/scene/game_object.h"

namespace game {

class Block;
class BlockAnimationController;

enum class MachineKind : std::int32_t { Press, Grill, Hammers, Zapper, Scissors };
inline constexpr int kMachineKindCount = 5;

// Timings of the attack clips, seconds: where their events fall in each pass.
struct MachineClipTimes {
    static constexpr float kPressLength = 0.4f, kPressLand = 0.08f;
    static constexpr float kHammerLength = 0.5f, kLeftDown = 0.1f, kRightDown = 0.35f;
    static constexpr float kScissorsLength = 0.4f, kReadyClip = 0.02f, kPlayClipFX = 0.2f;
    static constexpr float kGrillLength = 0.3f, kZapperLength = 0.24f;
};

// Adds the kind's animation controller to the block's root (the root carries the animator too,
// so the clips' events reach the controller and the attack components there).
BlockAnimationController* AddMachineController(engine::GameObject& root, MachineKind kind);

// Builds the kind's moving parts on a "Head" node under the block's ValuePosRoot, at `headOffset`
// from it (the top centre of the current layer, which the digits' anchor follows), the animator on
// the root with the kind's state machine, and the attack component.
void BuildMachineParts(engine::GameObject& root, Block& block, MachineKind kind, const glm::vec3& headOffset);

// The kind's shared animator state machine.
[[nodiscard]] std::shared_ptr<engine::AnimatorController> MachineAnimator(MachineKind kind);

}  // namespace game
