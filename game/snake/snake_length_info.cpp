/*
 * Shows the snake's length as digit meshes on a plate that follows the head, and animates both
 * label and head when the snake eats. OnSnakeLength rebuilds the digits, while LateUpdate moves
 * the label, raises it during a block collision, advances the head's pop and turns the label near
 * the right edge. Awake must come before OnEnable, since it records the resting scales and lean
 * that OnEnable and the tweens return to.
 */
#include "game/snake/snake_length_info.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/shapes.h"
#include "engine/scene/time.h"
#include "game/core/messenger.h"
#include "game/host/quality_manager.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"

namespace game {

// One set of ten meshes serves every label and holds a single height at a time; asking for another
// height rebuilds all ten. The digit must be 0 to 9, as it indexes the array unchecked.
const std::shared_ptr<engine::Mesh>& SnakeLengthInfo::DigitMesh(int digit, float height) {
    static std::array<std::shared_ptr<engine::Mesh>, 10> meshes;
    static float madeFor = -1.0f;
    if (madeFor != height) {
        for (int d = 0; d < 10; ++d)
            meshes[static_cast<std::size_t>(d)] = engine::Shapes::Digit(d, height, height * 0.3f);
        madeFor = height;
    }
    return meshes[static_cast<std::size_t>(digit)];
}

void SnakeLengthInfo::Awake() {
    mTransform = &GetGameObject();
    if (auto* n = NumberTS.Get()) OriginNumberTSScale = n->GetTransform().LocalScale();
    if (auto* b = NumberBGTS.Get()) OriginNumberBGTSScale = b->GetTransform().LocalScale();
    if (auto* v = ValuePosTransform.Get()) OriginValueLean = v->GetTransform().LocalRotation();
    mNumberList.reserve(digitStock.size());
    if (auto* shade = GroundShadow.Get()) mShadowY = shade->GetTransform().LocalPosition().y;
}

void SnakeLengthInfo::OnEnable() {
    mRamLift = 0.0f;
    if (auto* l = LengthInfo.Get()) l->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    if (auto* v = ValuePosTransform.Get(); v && KeepValueForward) {
        v->GetTransform().SetPosition(KeepValueForward->GetTransform().Position());
        v->GetTransform().SetRotation(OriginValueLean);
    }
    if (auto* n = NumberTS.Get()) n->GetTransform().SetLocalScale(OriginNumberTSScale);
    if (auto* b = NumberBGTS.Get()) b->GetTransform().SetLocalScale(OriginNumberBGTSScale);
    Messenger::AddListener<MsgType::OnMainSnakeEatFood>(this, &SnakeLengthInfo::LengthNumberAnimation);
}

void SnakeLengthInfo::OnDisable() {
    // LateUpdate no longer advances the pop once the label is disabled, so the head model gets its
    // resting scale back here.
    EndHeadPop();
    Messenger::RemoveListener<MsgType::OnMainSnakeEatFood>(this, &SnakeLengthInfo::LengthNumberAnimation);
}

void SnakeLengthInfo::Start() {
    EdgeTurn();
}

void SnakeLengthInfo::LateUpdate() {
    game::Snake* s = Snake.Get();
    if (!s || !s->HasHead()) return;
    const glm::vec3 head = s->Position();
    engine::Transform& t = GetTransform();
    const float z = std::max(head.z, t.Position().z);
    const float lift = s->CurrentCollidedBlock() ? ramLift : 0.0f;
    // Closes a share of the gap each frame: at 1/60 s and a rate of 14 that is about 0.23, so the
    // first step towards 0.55 is about 0.13. The cap of 1 makes a frame longer than 1/14 s land on
    // the target instead of overshooting.
    mRamLift += (lift - mRamLift) * std::min(1.0f, engine::Time::UnscaledDeltaTime() * ramLiftRate);
    t.SetPosition(glm::vec3(head.x, head.y + mRamLift, z));
    StepHeadPop();
    if (auto* shade = GroundShadow.Get()) {
        glm::vec3 local = shade->GetTransform().LocalPosition();
        local.y = mShadowY - mRamLift;
        shade->GetTransform().SetLocalPosition(local);
    }
    EdgeTurn();
}

void SnakeLengthInfo::EdgeTurn() {
    const float x = GetTransform().Position().x;
    if (!(x > 1.5f && x <= 2.1f)) return;
    const float p = 2.0f - x;
    if (p > 0.44f) return;
    // 0.2897 is 0.44 squared plus 0.31 squared, so the angle is 0 at x = 1.56 and the turn starts
    // without a jump. At x = 2, p is 0 and the angle is 90 - 35.2 = 54.8 degrees. With p between
    // -0.1 and 0.44 the root never gets a negative number.
    const float angle = std::atan2(std::sqrt(0.2897f - p * p), p) - std::atan2(0.31f, 0.44f);
    const float a = 1.5707963f + angle;  // added to the angle of +z
    const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
    // With angle 0, dir is +z and the yaw is 0; a growing angle swings dir towards -x, so the yaw
    // goes negative, to about -54.8 degrees at x = 2.
    const glm::quat facing = glm::angleAxis(std::atan2(dir.x, dir.z), glm::vec3(0, 1, 0));
    if (auto* l = LengthInfo.Get()) l->GetTransform().SetRotation(facing);
    if (auto* v = ValuePosTransform.Get(); v && KeepValueForward) {
        v->GetTransform().SetPosition(KeepValueForward->GetTransform().Position());
        // Lean after the turn: a plate leaning as the camera looks down keeps its edges level on
        // screen however far it turns.
        v->GetTransform().SetRotation(OriginValueLean * facing);
    }
}

void SnakeLengthInfo::OnSnakeLength(int length) {
    mCurrentLength = length;
    UpdateValueModel(length);
}

void SnakeLengthInfo::UpdateValueModel(int length) {
    for (auto& ref : mNumberList) {
        if (auto* r = ref.Get()) r->GetGameObject().SetActive(false);
    }
    mNumberList.clear();
    if (length < 0) return;
    int rest = length;
    // The body runs once before the test, so a length of 0 still shows one digit. If the stock
    // runs out, only the lowest digits are shown.
    do {
        if (mNumberList.size() >= digitStock.size()) break;
        engine::MeshRenderer* r = digitStock[mNumberList.size()].Get();
        if (!r) break;
        r->SetMesh(DigitMesh(rest % 10, digitHeight));
        if (digitMaterial) r->SetSharedMaterial(digitMaterial);
        r->GetGameObject().SetActive(true);
        mNumberList.emplace_back(r);
        rest /= 10;
    } while (rest > 0);
    if (!mIsSetNumberWidth && !mNumberList.empty()) {
        mNumberWidth = engine::Shapes::DigitAdvance(digitHeight);
        mIsSetNumberWidth = true;
    }
    float w = mNumberWidth;
    if (auto* n = NumberTS.Get(); n && OriginNumberTSScale.x != 0.0f)
        w *= n->GetTransform().LocalScale().x / OriginNumberTSScale.x;
    const int count = static_cast<int>(mNumberList.size());
    for (int i = 0; i < count; ++i) {
        // Centres the row with the units at the +x end: for 123 and spacing w, the 3 sits at w,
        // the 2 at 0 and the 1 at -w.
        const float x = w * static_cast<float>(count - 1) * 0.5f - w * static_cast<float>(i);
        mNumberList[static_cast<std::size_t>(i)]->GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, 0.0f));
    }
    if (auto* bg = NumberBGTS.Get()) {
        glm::vec3 s = OriginNumberBGTSScale;
        if (count >= 3) s.x *= 1.4f;
        bg->GetTransform().SetLocalScale(s);
    }
}

void SnakeLengthInfo::LengthNumberAnimation(int /*foodValue*/) {
    game::Snake* s = Snake.Get();
    SnakeBody* head = s ? s->Head() : nullptr;
    if (head && head->Model && !QualityManager::IsBannedEffect(EffectType::EatFoodScaleAnim)) {
        // Ending a running pop first restores the resting scale before it is recorded. Otherwise a
        // second meal at the peak would take 1.3 as the base and swell the head to 1.69.
        EndHeadPop();
        mPopModel = head->Model.Get();
        mPopBase = mPopModel->GetTransform().LocalScale();
        mPopTime = 0.0f;
    }
    engine::GameObject* n = NumberTS.Get();
    if (!n) return;
    // Built at the first meal and kept after it finishes, so later meals only restart it.
    if (!mScaleSeqMade) {
        const glm::vec3 big(OriginNumberTSScale.x * 1.8f, OriginNumberTSScale.y,
                            OriginNumberTSScale.z * 1.8f);
        numberScaleSeq = engine::Tweens::NewChain()
                             .Append(engine::Tweens::Scale(n->GetTransform(), big, 0.1f))
                             .Append(engine::Tweens::Scale(n->GetTransform(), OriginNumberTSScale, 0.1f))
                             .SetUpdate(true)
                             .SetAutoKill(false)
                             .SetTarget(n)
                             .Pause();
        mScaleSeqMade = true;
    }
    numberScaleSeq.Restart();
}

void SnakeLengthInfo::StepHeadPop() {
    if (mPopTime < 0.0f) return;
    engine::GameObject* model = mPopModel.Get();
    game::Snake* s = Snake.Get();
    // A head lost to a machine mid-pop gets its size back at once.
    if (!model || !s || !s->Head() || s->Head()->Model.Get() != model) {
        EndHeadPop();
        return;
    }
    mPopTime += engine::Time::DeltaTime();
    // The sine peaks at half time, 1.3 times the base after 0.11 s with the default settings. A
    // headPopTime of zero or less goes straight to the end.
    const float t = headPopTime > 0.0f ? std::min(mPopTime / headPopTime, 1.0f) : 1.0f;
    model->GetTransform().SetLocalScale(mPopBase * (1.0f + headPopAmount * std::sin(3.1415927f * t)));
    if (t >= 1.0f) EndHeadPop();
}

void SnakeLengthInfo::EndHeadPop() {
    if (mPopTime >= 0.0f) {
        if (engine::GameObject* model = mPopModel.Get()) model->GetTransform().SetLocalScale(mPopBase);
    }
    mPopModel = nullptr;
    // A negative time is the mark for no pop running; StepHeadPop and HeadPopping both test it.
    mPopTime = -1.0f;
}

void SnakeLengthInfo::StartGuideLengthTween() {
    engine::GameObject* n = NumberTS.Get();
    if (!n) return;
    // Each loop takes 0.25 s up and 0.25 s down, so the four last two seconds.
    if (!mGuideSeqMade) {
        const glm::vec3 big(OriginNumberTSScale.x * 1.5f, OriginNumberTSScale.y,
                            OriginNumberTSScale.z * 1.5f);
        snakeLengthValueSeq =
            engine::Tweens::NewChain()
                .Append(engine::Tweens::Scale(n->GetTransform(), big, 0.25f))
                .Append(engine::Tweens::Scale(n->GetTransform(), OriginNumberTSScale, 0.25f))
                .SetLoops(4)
                .SetUpdate(true)
                .SetAutoKill(false)
                .SetTarget(n)
                .Pause();
        mGuideSeqMade = true;
    }
    snakeLengthValueSeq.Restart();
}

float SnakeLengthInfo::numberXPos() const {
    const engine::GameObject* v = ValuePosTransform.Get();
    return v ? v->GetTransform().Position().x : 0.0f;
}

}  // namespace game
