/*
 * Plays the tip shown for an eaten food and stocks its pool. Awake stores the two ends of the move
 * and prepares the materials; a caller then sets the text, scales, moveDuration and position
 * before it calls StartMoveAnim. LateUpdate carries the tip along at the snake's base speed and
 * runs two timers, one for the move and one for the longer fade, whose end returns the tip to the
 * pool.
 */
#include "game/world/eat_food_tip.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/resources.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/snake/snake.h"
#include "game/snake/snake_manager.h"
#include "game/world/eat_food_tip_creator.h"

namespace game {

void EatFoodTipCreator::OnAwake() {
    // The hint stands over food on the first levels' lines; a few lines of it can be in view (the
    // bot's 600 s runs show at most 6 at once).
    mDefaultSize = 8;
    InstancePrefab = engine::Resources::Load("Prefab/Sausage/Spawnable/EatFoodTip");
    if (!InstancePrefab) engine::Log::Warning("EatFoodTip template missing");
}

void EatFoodTip::Awake() {
    if (engine::GameObject* s = startTrans.Get()) startPos = s->GetTransform().LocalPosition();
    if (engine::GameObject* e = endTrans.Get()) endPos = e->GetTransform().LocalPosition();
    mText.reserve(16);
    // Each tip fades on its own: its text and its outline get their own materials now, with the
    // pool's stock, rather than at a first meal in play. The outline's copies share one.
    if (engine::MeshRenderer* r = textRenderer.Get()) r->GetMaterial();
    engine::MeshRenderer* first = nullptr;
    for (auto& ref : outlineMeshes) {
        engine::MeshRenderer* r = ref ? ref->Renderer() : nullptr;
        if (!r) continue;
        // The first outline copy found must call GetMaterial before its SharedMaterial goes to the
        // others, so that SetAlpha can fade the whole outline through mOutlineRenderer alone.
        if (!first) {
            first = r;
            first->GetMaterial();
        } else {
            r->SetSharedMaterial(first->SharedMaterial());
        }
    }
    mOutlineRenderer = first;
}

void EatFoodTip::SetText(std::string_view text) {
    if (engine::TextMesh* t = textMesh.Get()) t->SetText(text);
    for (auto& ref : outlineMeshes) {
        if (engine::TextMesh* o = ref.Get()) o->SetText(text);
    }
}

void EatFoodTip::SetValueText(int value) {
    // An unchanged value skips the formatting, but the stored text is still pushed to the meshes
    // below.
    if (value != mShownValue) {
        mShownValue = value;
        mText.clear();
        fmt::format_to(std::back_inserter(mText), "+{0}", value);
    }
    SetText(mText);
}

// Set moveDuration first, since the fade's length is taken from it here: 0.5 s of movement gives a
// 0.6 s fade, so the tip holds still for its last 0.1 s. Alpha goes back to 1 because an earlier
// use ended on a faded material.
void EatFoodTip::StartMoveAnim() {
    isMove = true;
    moveTimer = 0.0f;
    fadeDuration = moveDuration * 1.2f;
    fadeTimer = 0.0f;
    isFading = true;
    SetAlpha(1.0f);
    if (engine::GameObject* s = showTrans.Get()) {
        s->GetTransform().SetLocalScale(startScale);
        s->GetTransform().SetLocalPosition(startPos);
    }
}

void EatFoodTip::SetAlpha(float alpha) {
    auto fade = [alpha](engine::MeshRenderer* r) {
        engine::Material* m = r ? r->GetMaterial() : nullptr;
        if (!m) return;
        glm::vec4 c = m->GetColor("_Color");
        c.a = alpha;
        m->SetColor("_Color", c);
    };
    fade(textRenderer.Get());
    fade(mOutlineRenderer.Get());
}

void EatFoodTip::LateUpdate() {
    if (IsDestroyInPool()) return;
    const float dt = engine::Time::DeltaTime();
    const SnakeManager* snakes = SnakeManager::Instance();
    if (Snake* snake = snakes ? snakes->MainSnake() : nullptr) {
        GetTransform().Translate({0.0f, 0.0f, snake->BaseForwardSpeed() * dt});
    }
    if (isMove) {
        moveTimer += dt;
        if (moveTimer > moveDuration) {
            isMove = false;
        } else if (engine::GameObject* s = showTrans.Get()) {
            const float t = std::clamp(moveTimer / moveDuration, 0.0f, 1.0f);
            s->GetTransform().SetLocalScale(glm::mix(startScale, endScale, scaleCurve.Evaluate(t)));
            s->GetTransform().SetLocalPosition(glm::mix(startPos, endPos, moveCurve.Evaluate(t)));
        }
    }
    if (isFading) {
        fadeTimer += dt;
        const float t = fadeDuration > 0.0f ? std::clamp(fadeTimer / fadeDuration, 0.0f, 1.0f) : 1.0f;
        // With the linear default curve, halfway through the fade gives 1 - 0.8 x 0.5 = 0.6.
        SetAlpha(1.0f + (0.2f - 1.0f) * fadeCurve.Evaluate(t));
        if (t >= 1.0f) {
            isFading = false;
            Destroy();
        }
    }
}

}  // namespace game
