// MeshRenderer: draws a mesh with one material per slot.
//
// Slot i draws the mesh's index range i; slots past the last range draw it again (an outline or
// overlay pass). Shared materials are assets many renderers use: changing one changes them all.
// GetMaterial(i) makes this renderer its own copy on first use and returns that, so a per-object
// change (an eye's "_Number", a fade) touches nobody else. Identical mesh and material across
// renderers are drawn in one instanced call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/graphics.h"
#include "engine/scene/component.h"
#include "engine/scene/indexed_list.h"

namespace engine {

class Mesh;
class Material;

class MeshRenderer : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void OnParkedChanged(bool parked) override;

    void SetMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }
    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return mMesh; }

    [[nodiscard]] std::size_t MaterialCount() const { return mMaterials.size(); }
    // Slot 0's shared material, or null.
    [[nodiscard]] const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }
    // Sets slot i, adding empty slots up to it.
    void SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return mMaterials; }
    // This renderer's own copy of slot i (made on first call); null for an empty slot.
    Material* GetMaterial(std::size_t slot = 0);
    // Own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();

    bool castShadows = true;

    // Filled by the render world each frame it draws the renderer.
    InstanceData instance;
    float boundingRadius = 0.0f;
    glm::vec3 worldCenter{0.0f};
    // One more than the frame a camera last found it in view; 0 while none ever has.
    std::uint64_t seenStamp = 0;

  private:
    friend class RenderWorld;
    std::size_t mListIndex = indexed_list::kUnlisted;  // place in the render world's list
    // What instance and bounds were last made from: most renderers of a track never move.
    const Mesh* mSeenMesh = nullptr;
    std::uint32_t mSeenMeshVersion = 0;
    std::uint32_t mSeenWorld = 0;
    bool mNormalsStale = true;
    std::shared_ptr<Mesh> mMesh;
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<bool> mOwned;
};

}  // namespace engine
