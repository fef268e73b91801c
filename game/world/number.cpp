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

void Number::ChangeNumberMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::MeshRenderer* r = NumberRenderer.Get()) r->SetSharedMaterial(std::move(material));
}

}  // namespace game
