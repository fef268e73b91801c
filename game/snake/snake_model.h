// SnakeModel: the look hung under a body's model node, a head (with its face) or a plain body,
// from the model pool. Body models play one of their pose clips "Pose0".."Pose2", gentle rolls
// and wobbles, at a random slow speed so neighbours never move in step.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace engine {
class Animation;
}

namespace game {

class SnakeModel : public PoolInstanceWithType {
  public:
    void Awake() override;
    void OnDisable() override;
    void RecycleInstance() override;

    void PlayAnimation();
    void StopAnimation();

    engine::Ref<engine::Animation> bodyAnimation;
    // The boat look's head animation; the sausage head has none.
    engine::Ref<engine::Animation> boatingAnimController;
    bool isHead = false;
    std::vector<std::string> bodyPoseName{"Pose0", "Pose1", "Pose2"};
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
