// FXManager and BaseFXModelManager: the registries of live particle effects and debris models,
// so that a reset can send them all back. The model manager also caps the debris on screen and
// tells the models when the main snake dies.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/singleton.h"

namespace game {

class BaseFX;
class BaseFXModel;
class Snake;

enum class FXType : std::int32_t { SnowDrop, CollidedBlock, KillBlock, HitFood, KillBody, KillDeathBlock };

class FXManager : public SingletonScene<FXManager> {
  public:
    void Register(BaseFX* fx);
    // Ignored while Clear runs.
    void UnRegister(BaseFX* fx);
    // Every live effect back to its pool.
    void Clear();
    // Kept for the effect table; effects are taken from their creators instead.
    void PlayFx(FXType /*type*/) {}
    void PlayFX(FXType /*type*/, const glm::vec3& /*position*/, int /*arg*/) {}

    [[nodiscard]] const std::vector<engine::Ref<BaseFX>>& FXList() const { return mFXList; }

    bool mHasFX = true;

  protected:
    void OnAwake() override;

  private:
    std::vector<engine::Ref<BaseFX>> mFXList;
    bool mIsClear = false;
};

class BaseFXModelManager : public SingletonScene<BaseFXModelManager> {
  public:
    void OnEnable() override;
    void OnDisable() override;

    // Appends; with the limit on, a list over ScreenModelLimit sends its oldest model back.
    void Register(BaseFXModel* model, bool withLimit);
    void UnRegister(BaseFXModel* model);
    void Clear();

    [[nodiscard]] const std::vector<engine::Ref<BaseFXModel>>& FXModelList() const { return mFXModelList; }

    int ScreenModelLimit = 12;

  protected:
    void OnAwake() override;

  private:
    void OnMainSnakeDeath(Snake* snake);

    std::vector<engine::Ref<BaseFXModel>> mFXModelList;  // oldest first
    bool mIsClear = false;
};

}  // namespace game
