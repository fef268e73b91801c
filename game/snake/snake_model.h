// SnakeModel: the look hung under a body's model node, a head (with its face) or a plain body,
// from the model pool. Body models play one of their pose clips, gentle rolls and wobbles.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/pool.h"
#include "game/core/pool_instance.h"

namespace game {

// Named pose clips played on a node: each clip is a slow roll about the body's length with a
// wobble, looping. Speed scales the clip's time.
class SnakePoseAnimation : public engine::Component {
public:
    struct Clip {
        std::string name;
        float rollDegrees = 0.0f;    // swing of the roll about z
        float wobbleDegrees = 0.0f;  // swing of the nod about x
        float squash = 0.0f;         // breathing of the scale
        float period = 1.0f;         // seconds per loop at speed 1
    };

    void Update() override;

    // False when no clip has that name.
    bool Play(const std::string& name, float speed);
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return mPlaying >= 0; }
    [[nodiscard]] const std::string* CurrentClip() const;
    [[nodiscard]] float Speed() const { return mSpeed; }

    std::vector<Clip> clips;
    engine::Ref<engine::GameObject> target;  // the node moved; this object when unset

private:
    int mPlaying = -1;
    float mSpeed = 1.0f;
    float mTime = 0.0f;
};

class SnakeModel : public PoolInstanceWithType {
public:
    void Awake() override;
    void OnDisable() override;
    void RecycleInstance() override;

    void PlayAnimation();
    void StopAnimation();

    engine::Ref<SnakePoseAnimation> bodyAnimation;
    engine::Ref<SnakePoseAnimation> boatingAnimController;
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

}  // namespace game
