// CombineStatic: merges the meshes of a node's still parts into one mesh per material, so a
// machine or a track piece built of many small parts costs a draw call per material instead of
// one per part.
//
// At creation every enabled mesh renderer at or below the node (and active) is baked into the
// node's own space: the pieces drawn with the same material (and the same shadow setting) become
// one mesh on a new child "Combined", and the original renderers are switched off. The merged
// child moves with the node, so pooled objects that are placed as a whole still work; what must
// not sit below it are parts that move or are switched on and off by themselves after creation,
// since their pieces are frozen into the merged mesh. Parts sharing both mesh and material are
// already drawn instanced by the renderer and gain nothing, but lose nothing either. A material
// with a single piece is left as it was. Meshes are split when one would pass 16-bit indices.
#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace game {

class CombineStatic : public engine::Component {
  public:
    void Awake() override;

    // The renderers made for the merged meshes (tests and tools).
    [[nodiscard]] const std::vector<engine::Ref<engine::MeshRenderer>>& CombinedRenderers() const {
        return mCombined;
    }

  private:
    std::vector<engine::Ref<engine::MeshRenderer>> mCombined;
};

}  // namespace game
