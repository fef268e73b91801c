// SnakeModel: the look hung under a body's model node, a head (with its face) or a plain body,
// from the model pool. Both move by their animators only: a body's controller keeps it swaying in
// "Standby" (from a random point, so neighbours never move in step) and rolls it over now and
// then; the head rides on its boating controller, winks and blinks.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace game {

class BoatingAnimatorController;
class ZEMBodyAnimationController;
class ZEMBodyEyesAnimationController;

class SnakeModel : public PoolInstanceWithType {
  public:
    void Awake() override;
    void OnDisable() override;
    void RecycleInstance() override;

    void PlayAnimation();
    void StopAnimation();

    // The body's roll (and, on the head, its wink); the head's ride; the head's eyes.
    engine::Ref<ZEMBodyAnimationController> bodyAnimController;
    engine::Ref<BoatingAnimatorController> boatingAnimController;
    engine::Ref<ZEMBodyEyesAnimationController> eyesAnimController;
    bool isHead = false;
    std::vector<engine::Ref<engine::GameObject>> needCloseOnLowPhone;
};

// Pool of models: template 0 the head, template 1 the body (the low version on low-model quality).
class SnakeModelCreator : public Pools<SnakeModel, SnakeModelCreator> {
  public:
    SnakeModel* CreateSnakeHead() { return CreatePoolInstanceType(0); }
    SnakeModel* CreateSnakeBody() { return CreatePoolInstanceType(1); }

    std::string snakeHeadPrefabName = "SnakeBody/SnakeModel_Head";
    std::string snakeBodyPrefabName = "SnakeBody/SnakeModel_Body";
    std::string snakeBodyPrefabName_Low = "SnakeBody/SnakeModel_Body_Low";

  protected:
    void OnAwake() override;
};

// Builders of the model templates: the head's face, the body's highlight with its pose clips.
void BuildSnakeHeadModel(engine::GameObject& root);
void BuildSnakeBodyModel(engine::GameObject& root, bool low);

}  // namespace game
