/*
 * Lists a renderer with the scene's RenderWorld while it is enabled and not parked, and keeps its
 * material slots. mMaterials and mOwned run in parallel and are resized together: a false flag
 * marks a shared asset, which GetMaterial clones before handing it out, and setting a slot clears
 * the flag again.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/material.h"
#include "engine/render/render_world.h"
#include "engine/scene/game_object.h"

namespace engine {

void MeshRenderer::OnEnable() {
    if (!GetGameObject().ParkedInHierarchy()) GetScene().GetOrAddSystem<RenderWorld>().AddRenderer(this);
}
void MeshRenderer::OnDisable() {
    // Leaving must not create a render world just to be removed from it, so this looks one up
    // without adding it.
    if (auto* w = GetScene().GetSystem<RenderWorld>()) w->RemoveRenderer(this);
}
void MeshRenderer::OnParkedChanged(bool parked) {
    if (parked) {
        OnDisable();
    } else if (IsActiveAndEnabled()) {
        GetScene().GetOrAddSystem<RenderWorld>().AddRenderer(this);
    }
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::shared_ptr<Material> kNone;
    return mMaterials.empty() ? kNone : mMaterials[0];
}

void MeshRenderer::SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= mMaterials.size()) {
        mMaterials.resize(slot + 1);
        mOwned.resize(slot + 1, false);
    }
    mMaterials[slot] = std::move(material);
    mOwned[slot] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    mMaterials = std::move(materials);
    mOwned.assign(mMaterials.size(), false);
}

Material* MeshRenderer::GetMaterial(std::size_t slot) {
    if (slot >= mMaterials.size() || !mMaterials[slot]) return nullptr;
    if (!mOwned[slot]) {
        mMaterials[slot] = mMaterials[slot]->Clone();
        mOwned[slot] = true;
    }
    return mMaterials[slot].get();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::GetMaterials() {
    for (std::size_t i = 0; i < mMaterials.size(); ++i) GetMaterial(i);
    return mMaterials;
}

}  // namespace engine
