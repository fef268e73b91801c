// SnakeLengthInfo: the length label that floats over the head, 3D digits on a rounded plate.
//
// The label follows the head but never moves backwards, turns a little near the right edge so it
// stays on screen, and pulses when the snake eats. Digits come from a small set of digit objects
// the label keeps under its value node, least significant first, so a change of length allocates
// nothing.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace engine {
class Mesh;
}

namespace game {

class Snake;

class SnakeLengthInfo : public engine::Component {
  public:
    // After the chain is laid.
    [[nodiscard]] int ExecutionOrder() const override { return -90; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    void OnSnakeLength(int length);
    void UpdateValueModel(int length);
    void LengthNumberAnimation(int foodValue);
    void StartGuideLengthTween();
    [[nodiscard]] float numberXPos() const;
    [[nodiscard]] int ShownDigits() const { return static_cast<int>(mNumberList.size()); }
    [[nodiscard]] int CurrentLength() const { return mCurrentLength; }

    engine::Ref<game::Snake> Snake;
    engine::Ref<engine::GameObject> ValuePosTransform;
    glm::vec3 valueOriginPos{0.0f};
    engine::Ref<engine::GameObject> LengthInfo;
    engine::Ref<engine::GameObject> KeepValueForward;
    std::vector<engine::Ref<engine::MeshRenderer>> mNumberList;
    static inline bool mIsSetNumberWidth = false;
    static inline float mNumberWidth = 0.0f;
    bool mInfoInRight = true;
    engine::TweenChain numberScaleSeq;
    engine::TweenChain numberBGScaleSeq;
    glm::vec3 OriginNumberTSScale{1.0f};
    glm::vec3 OriginNumberBGTSScale{1.0f};
    engine::Ref<engine::GameObject> NumberTS;
    engine::Ref<engine::GameObject> NumberBGTS;
    int mCurrentLength = 0;
    engine::Ref<engine::GameObject> mTransform;
    engine::TweenChain snakeLengthValueSeq;

    // The value node's lean toward the camera, recorded at creation. It is kept about the world's
    // x axis when the label turns near the edge, so the digits stay upright on screen.
    glm::quat OriginValueLean{1.0f, 0.0f, 0.0f, 0.0f};

    // While the chain rams a machine the sign rises by ramLift (world units), easing there and back
    // at ramLiftRate per second, so the machine's falling number stays in view below it.
    float ramLift = 0.55f;
    float ramLiftRate = 14.0f;
    [[nodiscard]] float CurrentRamLift() const { return mRamLift; }
    // A meal also pops the head: its model swells by headPopAmount and settles over headPopTime.
    float headPopAmount = 0.3f;
    float headPopTime = 0.22f;
    [[nodiscard]] bool HeadPopping() const { return mPopTime >= 0.0f; }

    // The sign's soft shadow on the ground; it stays on the ground while the sign rises.
    engine::Ref<engine::GameObject> GroundShadow;

    // Height of one digit, and the digit objects the label keeps (enough for any length).
    float digitHeight = 0.5f;
    std::vector<engine::Ref<engine::MeshRenderer>> digitStock;
    std::shared_ptr<engine::Material> digitMaterial;

  private:
    void EdgeTurn();
    static const std::shared_ptr<engine::Mesh>& DigitMesh(int digit, float height);
    void StepHeadPop();
    void EndHeadPop();
    float mRamLift = 0.0f;
    engine::Ref<engine::GameObject> mPopModel;
    glm::vec3 mPopBase{1.0f};
    float mPopTime = -1.0f;
    float mShadowY = 0.0f;
    bool mScaleSeqMade = false;
    bool mGuideSeqMade = false;
};

}  // namespace game
