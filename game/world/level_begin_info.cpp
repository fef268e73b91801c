/*
 * Keeps one endless alpha tween per sign and runs it while the sign is enabled. Awake builds it
 * paused, OnEnable restarts it from 0.8, OnDisable pauses it, and ApplyAlpha passes each new value
 * to the material.
 */
#include "game/world/level_begin_info.h"

namespace game {

namespace {
const int kAlphaId = engine::Shader::PropertyToID("_Alpha");
}

void LevelBeginInfo::Awake() {
    if (engine::MeshRenderer* r = infoRender.Get()) infoMat = r->SharedMaterial();
    // "LEVEL" and the number: room made with the scene, not when the first run places it.
    if (engine::TextMesh* t = levelInfoText.Get()) t->ReserveGlyphs(12);
    curAlpha = 0.8f;
    ApplyAlpha();
    infoAlphaTween = engine::Tweens::To([this] { return curAlpha; },
                                        [this](float a) {
                                            curAlpha = a;
                                            ApplyAlpha();
                                        },
                                        0.3f, 0.8f)
                         .SetEase(engine::Ease::InQuad)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetAutoKill(false)
                         .SetTarget(&GetGameObject())
                         .Pause();
}

void LevelBeginInfo::OnEnable() {
    infoAlphaTween.Restart();
}

void LevelBeginInfo::OnDisable() {
    infoAlphaTween.Pause();
}

void LevelBeginInfo::OnDestroy() {
    // The tween's callbacks hold this object's pointer, so the tween must not outlive it.
    infoAlphaTween.Kill();
}

void LevelBeginInfo::ApplyAlpha() {
    // This is the renderer's shared material, so everything drawn with it changes together.
    if (infoMat) infoMat->SetFloat(kAlphaId, curAlpha);
}

void LevelBeginInfo::SetInfo(std::string_view text) {
    if (engine::TextMesh* t = levelInfoText.Get()) t->SetText(text);
}

void LevelBeginInfoCreator::OnAwake() {
    Setup("Prefab/Sausage/Spawnable/LevelInfo", 1);
}

}  // namespace game
