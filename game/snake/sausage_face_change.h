// SausageFaceChange: the one face of a sausage body. It shows the normal face, or a shocked or a
// happy one for a while (0.3 s and 0.6 s unless told), then the normal face again; the finish
// line's faces come through it too (SnakeBody::ShowRandomFace).
//
// A plain body's normal look has no face (NormalFaceGO may be none) and its shock and happy faces
// are objects on its face root. While the body is the chain's head its face root is hidden and the
// head model's eyes wear the look instead, for the same time, so a body never shows two faces.
// The normal face is hidden by moving it far aside, the others by switching them off.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace game {

class SnakeBody;

class SausageFaceChange : public engine::Component {
  public:
    void Awake() override { Init(); }
    void Update() override;

    // Takes the normal face's node and place, clears both states and shows the normal face.
    void Init();
    void ClearState();
    // The normal face, with shock and happy hidden.
    void SetDefaultState();
    void PlayShockFace() { PlayShockFace(mShockActionTime); }
    void PlayShockFace(float animTime);
    void PlayHappyFace() { PlayHappyFace(mHappyActionTime); }
    void PlayHappyFace(float animTime);

    [[nodiscard]] bool IsShock() const { return mIsShock; }
    [[nodiscard]] bool IsExciting() const { return mIsExciting; }

    engine::Ref<SnakeBody> snakeBody;
    bool mIsShock = false;
    bool mIsExciting = false;
    float mShockTimer = 0.0f;
    float mShockActionTime = 0.3f;
    float mHappyTimer = 0.0f;
    float mHappyActionTime = 0.6f;
    engine::Ref<engine::GameObject> NormalFaceGO;
    engine::Ref<engine::GameObject> ShockFaceGO;
    engine::Ref<engine::GameObject> HappyFaceGO;
    engine::Transform* NormalFaceTs = nullptr;
    glm::vec3 normalFaceOriginPos{0.0f};

    // Where the hidden normal face goes, from its own place.
    static constexpr glm::vec3 kNormalFaceAside{10000.0f, -100.0f, 0.0f};

  private:
    // The head model's eyes, when the body is the head and its model has them.
    [[nodiscard]] class ZEMBodyEyesAnimationController* HeadEyes() const;
    void ShowNormal(bool on);
    static void Show(engine::GameObject* face, bool on);
};

}  // namespace game
