/*
 * Scales a patch from fromScale to toScale once StartScale has been called; until then Update does
 * nothing, and scaleOver turns true on the frame that finishes.
 */
#include "game/world/fake_bottom.h"

#include <algorithm>

#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"

namespace game {

void FakeBottom::OnEnable() {
    isScale = false;
}

void FakeBottom::StartScale() {
    scaleTimer = 0.0f;
    isScale = true;
    scaleOver = false;
}

void FakeBottom::Update() {
    if (!isScale) return;
    scaleTimer += engine::Time::DeltaTime();
    if (scaleTimer >= scaleDuration) {
        scaleTimer = scaleDuration;
        isScale = false;
        scaleOver = true;
    }
    // The finishing frame still gets here, with t at exactly 1, and a duration of zero goes
    // straight to t = 1.
    const float t = scaleDuration > 0.0f ? std::clamp(scaleTimer / scaleDuration, 0.0f, 1.0f) : 1.0f;
    GetTransform().SetLocalScale(glm::mix(fromScale, toScale, scaleCurve.Evaluate(t)));
}

void FakeBottomCreator::OnAwake() {
    InstancePrefab = engine::Resources::Load("Prefab/Sausage/Spawnable/FakeBottom");
    if (!InstancePrefab) engine::Log::Warning("missing template Prefab/Sausage/Spawnable/FakeBottom");
    mDefaultSize = 5;
}

}  // namespace game
