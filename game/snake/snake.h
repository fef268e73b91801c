// Snake: the player's chain of sausages, a pooled object of the snake manager.
//
// The snake owns its bodies, head first, and the path of points the head has left behind; after
// each frame the bodies are laid along that path one spacing apart. Its length is the number the
// player sees and may exceed the bodies shown (at most the visible maximum plus one). Only the
// head is simulated: its move controller sets its velocity in the physics step from the speed
// rule below and the drag. Messages about the main snake are sent only by the snake that is main.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "game/core/pool_instance.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class SnakeBody;
enum class SnakeBodyForwardMode : std::int32_t;
class PlayerInput;
class SnakeLengthInfo;
class SnakeFXController;
class SnakeGuideInfoManager;

class Snake : public PoolInstance {
  public:
    // After the frame's updates, before the camera rig that follows the chain.
    [[nodiscard]] int ExecutionOrder() const override { return -100; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override { SetCurrentCollidedBlock(nullptr); }

    // ---- properties -------------------------------------------------------------------------------
    [[nodiscard]] game::PlayerInput* PlayerInput() const { return mPlayerInput.Get(); }
    [[nodiscard]] int SnakeLength() const { return mSnakeLength; }
    [[nodiscard]] int Score() const { return mScore; }
    void SetScore(int score) { mScore = score; }
    [[nodiscard]] bool IsDeath() const { return mIsDeath; }
    // A head exists and is not idle in its pool.
    [[nodiscard]] bool HasHead() const;
    // The head's world position; only meaningful with a head.
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] SnakeBody* Head() const { return mHead.Get(); }
    // Head z minus its z at the run's start; the last value while there is no head.
    [[nodiscard]] float Distance();
    [[nodiscard]] int CurrentCollidedCount() const { return mCurrentCollidedCount; }
    // The block being rammed; none once it went back to its pool (broken or retired).
    [[nodiscard]] PoolInstance* CurrentCollidedBlock() const;
    // Follows the block's give-back so that the snake forgets it then.
    void SetCurrentCollidedBlock(PoolInstance* block);
    [[nodiscard]] bool IsExpedite() const { return mIsExpedited; }
    // Seconds left of the speed-up power, and its whole length (0 when it is off).
    [[nodiscard]] float ExpediteTimeLeft() const { return mIsExpedited ? mExpediteDuration : 0.0f; }
    [[nodiscard]] float ExpediteLength() const { return mIsExpedited ? mExpediteLength : 0.0f; }
    [[nodiscard]] bool IsInRemainingPower() const { return mIsRemainingPower; }
    [[nodiscard]] bool Invincible() const;
    [[nodiscard]] float BaseForwardSpeed();
    [[nodiscard]] float ForwardSpeed();
    [[nodiscard]] const std::vector<engine::Ref<SnakeBody>>& Bodies() const { return mSnakeBodyList; }
    [[nodiscard]] const std::vector<glm::vec3>& Path() const { return mPath; }
    [[nodiscard]] bool CanCollided(const SnakeBody& body) const;

    // ---- operations -------------------------------------------------------------------------------
    void AddInput();
    void EatFood(int value);
    void AddScore(int value, bool addToSnake);
    void ForceSetLength(int length);
    // Test key: ten more bodies.
    void AddBody();
    void StartExpedite();
    void StopExpedite();
    void ContinueGame();
    void ShowFinishHappyFace();
    void Destroy() override;
    void PlayerDeath();
    // The head is lost to a block: the next body takes over at the old head's x (or the snake dies
    // when none is left). Records the block as the one being rammed.
    void LoseHead(PoolInstance* block);
    // The snake's side of a frontal hit on a block, before the block's own side: a point (the
    // block's whole number when invincible), then, unless invincible, the pause and a lost head.
    void DealCollisionWithBlock(SnakeBody& body, PoolInstance& block, const glm::vec3& normal);
    // Starts the pause after a hit on the block and counts the hit.
    void SetCollidedState(PoolInstance& block);
    // The pause length now, which the block also uses as its animation speed.
    [[nodiscard]] float GetBlockAnimationSpeed() const { return GetCollidedInterval(); }
    // Length +1, and one more body while the visible maximum allows.
    void CreateBody();
    // Refills the visible bodies of a snake longer than what it shows.
    void SupplementBody();
    void SnakeLengthChange();
    void SetSnakeHead(bool activeMove);

    // ---- speed ------------------------------------------------------------------------------------
    [[nodiscard]] float ComputeBaseSpeed();
    [[nodiscard]] float ComputeSpeedByScore() const;
    [[nodiscard]] float ComputeSpeedByLength() const;
    [[nodiscard]] float ComputeSpeedByDistance();
    void UpdateSnakePosition();
    [[nodiscard]] static float VectorToRadian(const glm::vec3& v) { return std::atan2(v.z, v.x); }
    [[nodiscard]] static glm::vec3 RadianToVector(float a) {
        return glm::vec3(std::cos(a), 0.0f, std::sin(a));
    }

    // ---- fields -----------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> DisableOnSnakeDeathGOs;
    bool IsMainSnake = false;
    engine::Ref<game::PlayerInput> mPlayerInput;
    engine::Ref<game::SnakeLengthInfo> SnakeLengthInfo;
    int mSnakeLength = 0;
    engine::Ref<game::SnakeFXController> SnakeFXController;
    engine::Ref<SnakeBody> mHead;
    std::vector<engine::Ref<SnakeBody>> mSnakeBodyList;
    std::vector<glm::vec3> mPath;
    float mCurrentHeadAngleVelocity = 0.0f;
    float mHeadDirectionSmoothTime = 0.05f;
    float mStartPosZ = 0.0f;
    float mCurrentDistance = 0.0f;
    int mScore = 0;
    bool mIsDeath = false;
    engine::Ref<PoolInstance> mDeathBlock;
    glm::vec3 mHeadPosition{0.0f};
    glm::vec3 mDeathPosition{0.0f};
    bool mIsCollided = false;
    float mCanCollidedTimer = 0.0f;
    float mCurrentCollidedInterval = 0.0f;
    int mCurrentCollidedCount = 0;
    engine::Ref<PoolInstance> mCurrentCollidedBlock;
    engine::Ref<SnakeGuideInfoManager> snakeGuideInfoCtr;
    bool mIsExpedited = false;
    float mExpediteDuration = 0.0f;
    float mExpediteLength = 0.0f;
    bool mIsRemainingPower = false;
    float mHasRemainingPowerTime = 0.0f;
    glm::vec3 lastGenWavePosition{0.0f};
    engine::Ref<engine::TrailRenderer> boatTrail;
    engine::Ref<engine::GameObject> boatTrailGO;
    std::vector<engine::Ref<engine::GameObject>> needCloseOnLowPhone;
    bool isCheckBodyFace = true;
    float checkBodyFaceTimer = 0.0f;
    float checkBodyFaceDuration = 1.0f;
    std::vector<int> hasFaceBodyIndex;
    bool isStartMove = false;
    int currentCollideLine = -1;
    // Columns hit on the current line, each once; a few at most, so a reserved flat list.
    std::vector<int> hasCollidedIndex;

  private:
    void InitBody();
    void AddBodyInstance();
    void ClearBodies();
    void SetDeathObjects(bool on);
    void OnLoadGame();
    void OnCollidedBlockRecycled();
    [[nodiscard]] float GetCollidedInterval() const;
    static void FaceToward(engine::Transform& node, const glm::vec3& dir);

    // The steps of UpdateSnakePosition, in their order.
    void FollowHeadWithPath(const glm::vec3& headPos, float spacing);
    void TurnHeadModel(SnakeBody& head, SnakeBodyForwardMode mode);
    void LayBodiesAlongPath(const glm::vec3& headPos, float spacing, SnakeBodyForwardMode mode);
    // Sets body index at `at`, facing as mode says.
    void PlaceBody(std::size_t index, const glm::vec3& at, SnakeBodyForwardMode mode);
};

// The boat trail's object, its clearing and its making, kept apart from the physics headers.
namespace snake_trail {
engine::GameObject* ObjectOf(const engine::Ref<engine::TrailRenderer>& trail);
void Clear(const engine::Ref<engine::TrailRenderer>& trail);
void Build(engine::GameObject& root, Snake& snake);
}  // namespace snake_trail

}  // namespace game
