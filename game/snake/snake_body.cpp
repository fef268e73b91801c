/*
 * Takes a sausage from the pool into play and back: InitInstance resets a reused body to a plain
 * one and registers it, SetHead can turn it into the head, and RecycleInstance resets and
 * unregisters it. Its look is a separate pooled model that ShowModel hangs under the Model node
 * and GiveBackModel returns. Fall passes the rigid body from the move controller to gravity, and
 * Update passes it back on landing. The remaining methods switch faces, overlap decorations and
 * skin effects.
 */
#include "game/snake/snake_body.h"

#include "engine/scene/layers.h"
#include "engine/scene/random.h"
#include "game/host/quality_manager.h"
#include "game/snake/sausage_face_change.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body_manager.h"
#include "game/snake/snake_body_move_controller.h"
#include "game/snake/snake_model.h"
#include "game/snake/snake_setting.h"

namespace game {

namespace {
int HeadLayer() {
    return engine::Layers::NameToLayer("SnakeHead");
}
int BodyLayer() {
    return engine::Layers::NameToLayer("SnakeBody");
}
float HeadScaleSetting() {
    const SnakeSetting* s = SnakeSetting::Instance();
    return s ? s->HeadScale() : 1.2f;
}
}  // namespace

void SnakeBody::Awake() {
    if (!mCollider) mCollider = GetComponent<engine::Collider>();
    // Bounds are in world units, so dividing by the world scale gives a length free of the current
    // scale: 0.6 long at scale 1.2 gives 0.5. The lower limit keeps a zero scale from dividing by
    // zero.
    if (auto* c = mCollider.Get())
        mLength = c->Bounds().size.z / std::max(1e-6f, GetTransform().LossyScale().z);
    mRigidbody = GetComponent<engine::Rigidbody>();
    if (!SnakeMoveController) SnakeMoveController = GetComponent<SnakeBodyMoveController>();
    if (auto* mc = SnakeMoveController.Get()) mc->SnakeBody = this;
    // Looked up once and reused by InitInstance, SetHead and RecycleInstance; a negative value
    // there leaves the object's layer unchanged.
    snakeBodyLayer = BodyLayer();
    faces.reserve(4);
    // The head or body look hangs here while the body is in play: room for it before then.
    if (engine::GameObject* node = Model.Get())
        node->GetTransform().ReserveChildren(node->GetTransform().ChildCount() + 1);
}

engine::Transform* SnakeBody::ModelTransform() const {
    engine::GameObject* m = Model.Get();
    return m ? &m->GetTransform() : nullptr;
}

void SnakeBody::SetHead(bool isHead, bool activeMove) {
    mIsHead = isHead;
    if (isHead) {
        // With activeMove false the controller keeps its present state, so a body can become the
        // head without starting to move.
        if (activeMove) {
            if (auto* mc = SnakeMoveController.Get()) mc->SetActive(true);
        }
        GetTransform().SetLocalScale(glm::vec3(HeadScaleSetting()));
        ShowHead();
        HideFaceRoot();
        GetGameObject().SetTag("SnakeHead");
        if (const int l = HeadLayer(); l >= 0) GetGameObject().SetLayer(l);
    } else {
        GetTransform().SetLocalScale(glm::vec3(1.0f));
        GetGameObject().SetTag("SnakeBody");
        if (snakeBodyLayer >= 0) GetGameObject().SetLayer(snakeBodyLayer);
    }
}

void SnakeBody::InitInstance() {
    // Goes first so that ShowBody below finds no current model and asks the creator for a new one.
    GiveBackModel();
    mIsHead = false;
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    GetGameObject().SetTag("SnakeBody");
    if (snakeBodyLayer >= 0) GetGameObject().SetLayer(snakeBodyLayer);
    ShowBody();
    isDroping = false;
    if (engine::Transform* m = ModelTransform()) {
        m->SetLocalScale(glm::vec3(1.0f));
        m->SetLocalPosition(glm::vec3(0.0f));
        m->SetRotation(glm::quat(1, 0, 0, 0));
    }
    // Register does not look for duplicates, so each call adds an entry; RecycleInstance takes one
    // out again.
    if (auto* reg = SnakeBodyManager::Instance()) reg->Register(this);
    ShowNormal();
    ChangeNeedDisableGOState(true);
    // Done directly because ShowOverlapGOs returns at once when its flag is already true, which
    // would leave a switched-off decoration hidden.
    for (auto& ref : overlapGOs) {
        if (auto* o = ref.Get(); o && !o->ActiveSelf()) o->SetActive(true);
    }
    mIsShowOverlapGO = true;
    if (auto* c = mCollider.Get()) c->SetMaterial(normalMaterial);
    isStartMove = false;
    ShowFaceRoot();
    HideAllFace();
    isSnakeFinishFall = false;
    shouldShowFinishFace = false;
}

void SnakeBody::RecycleInstance() {
    mIsHead = false;
    isDroping = false;
    isSnakeFinishFall = false;
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    GetGameObject().SetTag("SnakeBody");
    if (snakeBodyLayer >= 0) GetGameObject().SetLayer(snakeBodyLayer);
    if (auto* mc = SnakeMoveController.Get()) mc->SetActive(false);
    if (auto* reg = SnakeBodyManager::Instance()) reg->UnRegister(this);
    GiveBackModel();
    // Paused, not discarded: ShowRandomFace builds the chain once and restarts it when the body is
    // used again.
    faceShowSeq.Pause();
    StopAllRoutines();
}

void SnakeBody::OnDisable() {
    // A body switched off while still in play gets the full cleanup; one already given back to its
    // pool is skipped.
    if (!IsDestroyInPool()) RecycleInstance();
}

void SnakeBody::GiveBackModel() {
    // The model may already be back in its own pool; then only the reference is dropped.
    if (SnakeModel* m = currentModel.Get(); m && !m->IsDestroyInPool()) m->Destroy();
    currentModel.Reset();
}

namespace {
void Hang(SnakeModel* model, engine::GameObject* node) {
    engine::Transform& t = model->GetTransform();
    // A pooled model can carry the transform of its last use, so scale, position and rotation are
    // reset under the new parent before the animation starts.
    t.SetParent(&node->GetTransform(), false);
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    model->PlayAnimation();
}
}  // namespace

void SnakeBody::ShowHead() {
    ShowModel(true);
}

void SnakeBody::ShowBody() {
    ShowModel(false);
}

// Keeps the current model when it already has the wanted look; otherwise swaps it from the pool.
void SnakeBody::ShowModel(bool head) {
    SnakeModel* m = currentModel.Get();
    if (m && m->isHead != head) {
        GiveBackModel();
        m = nullptr;
    }
    if (m) return;
    SnakeModelCreator* creator = SnakeModelCreator::Instance();
    engine::GameObject* node = Model.Get();
    // Without a creator or a node the body stays without a model; currentModel is empty then, so a
    // later call tries again.
    if (!creator || !node) return;
    if (SnakeModel* made = head ? creator->CreateSnakeHead() : creator->CreateSnakeBody()) {
        currentModel = made;
        Hang(made, node);
    }
}

void SnakeBody::ShowOverlapGOs() {
    // The flag records the last request, so repeated calls return before walking the list.
    if (mIsShowOverlapGO) return;
    mIsShowOverlapGO = true;
    for (auto& ref : overlapGOs) {
        if (auto* o = ref.Get(); o && !o->ActiveSelf()) o->SetActive(true);
    }
}

void SnakeBody::HideOverlapGOs() {
    if (!mIsShowOverlapGO) return;
    mIsShowOverlapGO = false;
    for (auto& ref : overlapGOs) {
        if (auto* o = ref.Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
}

void SnakeBody::ShowExpedite() {
    for (auto& ref : changeExpediteShowList) {
        if (auto* c = ref.Get()) c->ShowExpedite();
    }
}

void SnakeBody::ShowNormal() {
    for (auto& ref : changeExpediteShowList) {
        if (auto* c = ref.Get()) c->ShowNormal();
    }
}

void SnakeBody::HideFaceRoot() {
    if (auto* f = faceRoot.Get(); f && f->ActiveSelf()) f->SetActive(false);
    isShowFace = false;
}

void SnakeBody::ShowFaceRoot() {
    if (auto* f = faceRoot.Get(); f && !f->ActiveSelf()) f->SetActive(true);
}

void SnakeBody::HideAllFace() {
    if (SausageFaceChange* f = faceChange.Get()) f->SetDefaultState();
    for (auto& ref : faces) {
        if (auto* o = ref.Get(); o && o->ActiveSelf()) o->SetActive(false);
    }
    isShowFace = false;
}

void SnakeBody::ShowRandomFace(float minDuration, float maxDuration) {
    if (faces.empty()) return;
    // Must come before isShowFace is set below, because it clears that flag along with the
    // previous face.
    HideAllFace();
    const int pick = engine::Random::Range(0, static_cast<int>(faces.size()) - 1);
    engine::GameObject* face = faces[static_cast<std::size_t>(pick)].Get();
    isShowFace = true;
    engine::GameObject* root = faceRoot.Get();
    if (root) {
        if (!faceRootTrans) faceRootTrans = &root->GetTransform();
        // Built once per body and kept after it ends, so later faces only restart it. The root
        // grows from 0 to 1.5 in 0.15 s, then settles at 1.0 in 0.05 s.
        if (!mFaceSeqMade) {
            faceShowSeq = engine::Tweens::NewChain()
                              .Append(engine::Tweens::Scale(*faceRootTrans, 1.5f, 0.15f))
                              .Append(engine::Tweens::Scale(*faceRootTrans, 1.0f, 0.05f))
                              .SetUpdate(true)
                              .SetAutoKill(false)
                              .SetTarget(root)
                              .Pause();
            mFaceSeqMade = true;
        }
        faceRootTrans->SetLocalScale(glm::vec3(0.0f));
        faceShowSeq.Restart();
    }
    showFaceTimer = engine::Random::Range(minDuration, maxDuration);
    SausageFaceChange* f = faceChange.Get();
    // The pick is matched by object, not by its place in the list, to the switcher's own happy and
    // shock faces; the switcher also gets the drawn duration.
    if (f && face && face == f->HappyFaceGO.Get()) {
        f->PlayHappyFace(showFaceTimer);
    } else if (f && face && face == f->ShockFaceGO.Get()) {
        f->PlayShockFace(showFaceTimer);
    } else if (face) {
        face->SetActive(true);  // a face the switcher does not know stays until the body is reused
    }
}

void SnakeBody::Fall() {
    auto* rb = mRigidbody.Get();
    if (!rb) return;
    // Read before the controller goes off, which makes the body kinematic, and written back once
    // it is dynamic again. Forward speed grows by a fifth: 10 becomes 12.
    glm::vec3 v = rb->Velocity();
    v.z *= 1.2f;
    if (auto* mc = SnakeMoveController.Get()) mc->SetActive(false);
    // Has to follow SetActive(false), which turns gravity off. The new constraints leave Y free so
    // the body can sink, and hold X so it does not drift sideways.
    rb->SetUseGravity(true);
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                       engine::RigidbodyConstraints::FreezeRotation);
    rb->SetIsKinematic(false);
    rb->SetVelocity(v);
    // True while the fall lasts, whatever the name suggests: Update checks the height only while
    // it is set and clears it on landing.
    isSnakeFinishFall = true;
}

void SnakeBody::Update() {
    if (!isSnakeFinishFall) return;
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    if (p.y > kFallFloorY) return;
    // A step can carry the body past the floor, so the height is set exactly: -2.7 becomes -2.5.
    p.y = kFallFloorY;
    t.SetPosition(p);
    isSnakeFinishFall = false;
    // Brings the body to rest with gravity off; the controller sets its speed again from the next
    // physics step.
    if (auto* mc = SnakeMoveController.Get()) mc->SetActive(true);
}

void SnakeBody::ChangeNeedDisableGOState(bool state) {
    for (auto& ref : needDisableWhenDroping) {
        if (auto* o = ref.Get(); o && o->ActiveSelf() != state) o->SetActive(state);
    }
}

bool SnakeBody::CanCollided() const {
    const game::Snake* s = Snake.Get();
    return s && s->CanCollided(*this);
}

void SnakeBody::DealCollisionWithBlock(PoolInstance& block, const glm::vec3& normal) {
    game::Snake* s = Snake.Get();
    // Asks CanCollided itself, so a hit during the pause or without a snake is dropped here.
    if (s && s->CanCollided(*this)) s->DealCollisionWithBlock(*this, block, normal);
}

void SnakeBodySkinFace::Awake() {
    // The check only ever sets the flag, so a template that already has it set hides its effects
    // whatever the quality manager answers.
    if (QualityManager::IsBannedEffect(EffectType::SkinEffect)) isBanSkinEffect = true;
    if (isBanSkinEffect) HideSkinEffect();
}

void SnakeBodySkinFace::ShowSkinEffect() {
    for (auto& ref : skinPSGO) {
        if (auto* o = ref.Get()) o->SetActive(true);
    }
}

void SnakeBodySkinFace::HideSkinEffect() {
    for (auto& ref : skinPSGO) {
        if (auto* o = ref.Get()) o->SetActive(false);
    }
}

}  // namespace game
