#include "game/fx/change_low_material.h"

#include "game/host/quality_manager.h"

namespace game {

void ChangeLowMaterial::Awake() {
    engine::MeshRenderer* r = renderer.Get();
    // Without a low material the swap would leave the part drawn with nothing.
    if (!r || !lowMaterial) return;
    if (QualityManager::UseLowShader()) r->SetSharedMaterial(lowMaterial);
}

}  // namespace game
