// SnakeBody: one sausage of the chain, handed out by the body pool (its type is the skin's template).
//
// A body has a collision shape, a rigid body (simulated only on the head), a move controller, a
// model node under which a head or body model hangs, overlap decorations shown only when it stands
// clear on the path, faces, and look switchers for the speed-up power. The snake makes body 0 its
// head with SetSnakeHead; the rest are laid along the path after each frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/pool_instance.h"
#include "game/snake/change_expedite_show.h"

namespace game {

class SausageFaceChange;
class Snake;
class SnakeModel;
class SnakeBodyMoveController;

class SnakeBody : public PoolInstanceWithType {
  public:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void InitInstance() override;
    void RecycleInstance() override;

    // Hang the head or the body model under Model (giving back the other kind).
    void ShowHead();
    void ShowBody();
    void ShowOverlapGOs();
    void HideOverlapGOs();
    virtual void ShowExpedite();
    virtual void ShowNormal();
    void HideFaceRoot();
    void ShowFaceRoot();
    // Back to the normal face (on a plain body: none).
    void HideAllFace();
    // One face chosen at random pops in and stays for [minDuration, maxDuration] s, through the
    // body's face switcher.
    void ShowRandomFace(float minDuration, float maxDuration);
    // Leaves an edge: falls under gravity to the lower level and runs on there.
    void Fall();
    void ChangeNeedDisableGOState(bool state);
    // Head of a snake that is not in the pause after a hit.
    [[nodiscard]] bool CanCollided() const;
    // Passes a frontal hit on a block to the snake, when this body may collide now.
    void DealCollisionWithBlock(PoolInstance& block, const glm::vec3& normal);
    // Makes this body a head (true) or a plain body again: scale, model, tag and layer.
    void SetHead(bool isHead, bool activeMove);

    [[nodiscard]] bool IsHead() const { return mIsHead; }
    [[nodiscard]] float Length() const { return mLength; }
    [[nodiscard]] engine::Transform* ModelTransform() const;

    int SkinID = 0;
    engine::Ref<game::Snake> Snake;
    engine::Ref<SnakeBodyMoveController> SnakeMoveController;
    float mLength = 0.0f;
    engine::Ref<engine::Collider> mCollider;
    engine::Ref<engine::Rigidbody> mRigidbody;
    engine::Ref<engine::GameObject> Model;
    bool mIsShowOverlapGO = true;
    std::vector<engine::Ref<engine::GameObject>> overlapGOs;
    engine::PhysicsMaterial normalMaterial;
    std::vector<engine::Ref<ChangeExpediteShow>> changeExpediteShowList;
    bool mIsHead = false;
    std::vector<engine::Ref<engine::GameObject>> needDisableWhenDroping;
    bool isStartMove = false;
    int snakeBodyLayer = 0;
    bool isDroping = false;
    bool isSnakeFinishFall = false;
    engine::Ref<SnakeModel> currentModel;
    std::vector<engine::Ref<engine::GameObject>> faces;
    // The face switcher that shows them (the template's; the faces are its shock and happy faces).
    engine::Ref<SausageFaceChange> faceChange;
    engine::Ref<engine::GameObject> faceRoot;
    engine::Transform* faceRootTrans = nullptr;  // faceRoot's node, looked up on first use
    engine::TweenChain faceShowSeq;
    bool isShowFace = false;
    float showFaceTimer = 0.0f;
    bool shouldShowFinishFace = false;

    // The level the falling head comes to rest on.
    static constexpr float kFallFloorY = -2.5f;

  private:
    void ShowModel(bool head);
    void GiveBackModel();
    bool mFaceSeqMade = false;
};

// The hot-dog skin keeps its bun and mustard during the power.
class SnakeBodyHotDog : public SnakeBody {
  public:
    void ShowExpedite() override {}
    void ShowNormal() override {}
};

// Faces and particle effects of a skin.
class SnakeBodySkinFace : public engine::Component {
  public:
    void Awake() override;
    void ShowSkinEffect();
    void HideSkinEffect();

    engine::Ref<engine::GameObject> happyFace;
    engine::Ref<engine::GameObject> shockFace;
    std::vector<engine::Ref<engine::GameObject>> needChangeShowList;
    std::vector<engine::Ref<engine::GameObject>> skinPSGO;
    bool isBanSkinEffect = false;
};

}  // namespace game
