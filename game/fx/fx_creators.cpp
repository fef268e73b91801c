/*
 * Picks colours and materials by layer for the effects handed out, and sizes the death-block pool
 * by quality.
 */
#include "game/fx/fx_creators.h"

#include <algorithm>

#include "game/host/quality_manager.h"

namespace game {

BaseFX* BlockHitFXCreator::CreateBlockHitFX(int level) {
    BaseFX* fx = Take();
    if (!fx || hitColors.empty()) return fx;
    const int k = std::clamp(level, 0, static_cast<int>(hitColors.size()) - 1);
    if (engine::ParticleSystem* p = fx->ps.Get()) {
        p->startColorA = hitColors[static_cast<std::size_t>(k)];
        // Halfway to white: orange (1.0, 0.6, 0.1) pairs with (1.0, 0.8, 0.55).
        p->startColorB = glm::mix(hitColors[static_cast<std::size_t>(k)], glm::vec4(1.0f), 0.5f);
    }
    return fx;
}

std::shared_ptr<engine::Material> BlockLayerBreakFXCreator::GetMaterial(int level) const {
    // Unlike the hit colour, a level out of range is not clamped, so callers must expect null.
    if (level < 0 || level >= static_cast<int>(explodeMaterials.size())) return nullptr;
    return explodeMaterials[static_cast<std::size_t>(level)];
}

void DeathBlockDestroyFXCreator::OnAwake() {
    mDefaultSize = QualityManager::IsBannedEffect(EffectType::BlockDestroyEffect) ? 0 : 5;
    LoadPrefabSeries("Prefab/Sausage/FX/DeathBlockDestroyFX");
}

}  // namespace game
