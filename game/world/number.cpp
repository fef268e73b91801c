/*
 * Restores a pooled digit's starting scale on reuse and lays out rows by scaled glyph width.
 */
#include "game/world/number.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace game {

void Number::Awake() {
    mOriginScale = GetTransform().LocalScale();
}

void Number::OnEnable() {
    GetTransform().SetLocalScale(mOriginScale);
}

float Number::Width() const {
    return mWidth * GetTransform().LossyScale().x;
}

void LayOutDigits(const std::vector<Number*>& digits, const glm::vec3& center, float gap) {
    float total = 0.0f;
    for (const Number* n : digits) total += n->Width() + gap;
    // The loop adds one gap too many; an empty row has none to remove.
    total -= digits.empty() ? 0.0f : gap;
    // Two 0.3-wide digits with gap 0.1 total 0.7, so around 0 they land at 0.2, then -0.2.
    float right = center.x + total * 0.5f;
    for (Number* n : digits) {
        const float w = n->Width();
        const float offset = n->mCenterX * n->GetTransform().LossyScale().x;
        n->GetTransform().SetPosition({right - w * 0.5f - offset, center.y, center.z});
        right -= w + gap;
    }
}

// Without a renderer the material is simply dropped.
void Number::ChangeNumberMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::MeshRenderer* r = NumberRenderer.Get()) r->SetSharedMaterial(std::move(material));
}

}  // namespace game
