// The effect creators: one pool per effect kind, each its own singleton. A creator loads its
// template from "Prefab/Sausage/" + its path when it is made and preloads its copies then, fewer
// (none) for the heavy kinds a weak device leaves out; a pool still makes copies on demand.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "game/core/pool.h"
#include "game/fx/base_fx.h"
#include "game/fx/base_fx_model.h"
#include "game/fx/machine_break_fx.h"
#include "game/host/quality_manager.h"

namespace game {

// The machines' layer colours, bottom (cool, low values) to top (hot): the blocks wear them and
// their effects are tinted with them.
inline constexpr glm::vec4 kBlockLayerColours[5] = {{0.20f, 0.55f, 1.00f, 1.0f},
                                                    {0.10f, 0.85f, 0.85f, 1.0f},
                                                    {0.35f, 0.90f, 0.25f, 1.0f},
                                                    {1.00f, 0.60f, 0.10f, 1.0f},
                                                    {1.00f, 0.20f, 0.35f, 1.0f}};

namespace detail {
// "Banned" kinds preload nothing; kNone bans nothing.
inline constexpr int kNoBan = -1;
}  // namespace detail

// A single-template effect pool: the path after the theme prefix, the preload, the most copies
// live at once and the effect kind whose ban empties the preload.
//
// Decided here: a capped pool preloads its cap, so play never copies a template; once the cap is
// live, taking one more sends the oldest back first (a burst cut short reads better than a frame
// spent copying). A banned kind preloads nothing and makes copies on demand up to its cap, so it
// too stops making copies after the first run. A cap of 0 means none (the pool grows as needed).
template <class T, class TPool>
class FXPool : public Pool<T, TPool> {
  public:
    FXPool(std::string_view path, int preload, int maxLive, int bannedBy = detail::kNoBan)
        : MaxLive(maxLive), mPath(path), mPreload(preload), mBannedBy(bannedBy) {}

    [[nodiscard]] const std::string& Path() const { return mPath; }
    // A capped pool's stock is its cap from the start (Take recycles beyond it): nothing to add.
    void Restock() override {
        if (MaxLive <= 0) Pool<T, TPool>::Restock();
    }
    // Copies handed out and not yet back.
    [[nodiscard]] int LiveCount() {
        PruneLive();
        return static_cast<int>(mLive.size());
    }

    int MaxLive;

  protected:
    void OnAwake() override {
        const bool banned =
            mBannedBy != detail::kNoBan && QualityManager::IsBannedEffect(static_cast<EffectType>(mBannedBy));
        this->mDefaultSize = banned ? 0 : std::max(mPreload, MaxLive);
        this->InstancePrefab = engine::Resources::Load("Prefab/Sausage/" + mPath);
        if (MaxLive > 0) mLive.reserve(static_cast<std::size_t>(MaxLive) + 1);
    }
    T* Take() {
        if (MaxLive <= 0) return this->CreatePoolInstance();
        PruneLive();
        if (static_cast<int>(mLive.size()) >= MaxLive) {
            if (T* oldest = mLive.front().Get(); oldest && !oldest->IsDestroyInPool()) oldest->Destroy();
            mLive.erase(mLive.begin());
        }
        T* t = this->CreatePoolInstance();
        if (t) mLive.emplace_back(t);
        return t;
    }

  private:
    void PruneLive() {
        std::erase_if(mLive, [](const engine::Ref<T>& r) { return !r.Get() || r.Get()->IsDestroyInPool(); });
    }

    std::vector<engine::Ref<T>> mLive;  // oldest first
    std::string mPath;
    int mPreload;
    int mBannedBy;
};

#define LINKRUN_FX_BAN(kind) static_cast<int>(EffectType::kind)

class BlockCollidedFXCreator : public FXPool<BlockCollidedFX, BlockCollidedFXCreator> {
  public:
    // Every machine hit wears one until it breaks or leaves, whatever the quality: the copies are
    // made while loading, not at the first hits of a run. The bot's 600 s runs have at most 6 live
    // at once; a run that hits more machines in one stretch has them added by Restock.
    BlockCollidedFXCreator() : FXPool("FX/BlockCollidedFX", 10, 0) {}
    BlockCollidedFX* CreateBlockCollidedFX() { return Take(); }
};

class BlockHitFXCreator : public FXPool<BaseFX, BlockHitFXCreator> {
  public:
    BlockHitFXCreator() : FXPool("FX/BlockHitFX", 2, 12) {}
    BaseFX* CreateBlockHitFX() { return Take(); }
    // Tinted with the colour of the layer hit (clamped to the colours there are).
    BaseFX* CreateBlockHitFX(int level);

    std::vector<glm::vec4> hitColors{std::begin(kBlockLayerColours), std::end(kBlockLayerColours)};
};

class BlockLayerBreakFXCreator : public FXPool<BlockLayerBreakFX, BlockLayerBreakFXCreator> {
  public:
    BlockLayerBreakFXCreator() : FXPool("FX/BlockLayerBreakFX", 2, 6) {}
    BlockLayerBreakFX* CreateBlockLayerBreakFX() { return Take(); }
    // The material of a layer's burst, or none outside the list.
    [[nodiscard]] std::shared_ptr<engine::Material> GetMaterial(int level) const;

    std::vector<std::shared_ptr<engine::Material>> explodeMaterials;
};

class BlockLayerBreakLightFXCreator : public FXPool<BlockLayerBreakLightFX, BlockLayerBreakLightFXCreator> {
  public:
    BlockLayerBreakLightFXCreator() : FXPool("FX/BlockLayerBreakLightFX", 2, 6) {}
    BlockLayerBreakLightFX* CreateBlockLayerBreakLight() { return Take(); }
};

class BlockCollidedLightFXCreator : public FXPool<BaseFX, BlockCollidedLightFXCreator> {
  public:
    BlockCollidedLightFXCreator()
        : FXPool("FX/BlockCollidedLightFX", 2, 2, LINKRUN_FX_BAN(BlockCollidedEffect)) {}
    BaseFX* CreateFX() { return Take(); }
};

// The stand-ins of broken machines: a row broken at once in the speed-up takes several.
class MachineBreakFXCreator : public FXPool<MachineBreakFX, MachineBreakFXCreator> {
  public:
    MachineBreakFXCreator() : FXPool("FX/MachineBreakFX", 6, 6, LINKRUN_FX_BAN(BlockEffect)) {}
    MachineBreakFX* CreateMachineBreakFX() { return Take(); }
};

class BlockDestroyFXCreator : public FXPool<BaseFX, BlockDestroyFXCreator> {
  public:
    BlockDestroyFXCreator() : FXPool("FX/BlockDestroyFX", 5, 5, LINKRUN_FX_BAN(BlockDestroyEffect)) {}
    BaseFX* CreateBlockDestroyFX() { return Take(); }
};

// Typed: "FX/DeathBlockDestroyFX" + k; hands out template 0.
class DeathBlockDestroyFXCreator : public Pools<BaseFX, DeathBlockDestroyFXCreator> {
  public:
    BaseFX* CreateDeathBlockDestroyFX() { return CreatePoolInstanceType(0); }

  protected:
    void OnAwake() override;
};

class HitFoodFXCreator : public FXPool<HitFoodFX, HitFoodFXCreator> {
  public:
    HitFoodFXCreator() : FXPool("FX/HitFoodFX", 4, 6, LINKRUN_FX_BAN(EatFoodEffect)) {}
    HitFoodFX* CreateHitFoodFX() { return Take(); }
};

class SnakeBodyDestroyFXCreator : public FXPool<BaseFX, SnakeBodyDestroyFXCreator> {
  public:
    SnakeBodyDestroyFXCreator() : FXPool("FX/SnakeBodyDestroyFX", 5, 5) {}
    BaseFX* CreateSnakeBodyDestroyFX() { return Take(); }
};

class SnowDropFXCreator : public FXPool<BaseFX, SnowDropFXCreator> {
  public:
    SnowDropFXCreator() : FXPool("FX/SnowDropFX", 5, 5) {}
    BaseFX* CreateSnowDropFX() { return Take(); }
};

class FeatureFXCreator : public FXPool<BaseFX, FeatureFXCreator> {
  public:
    FeatureFXCreator() : FXPool("FX/FeatureFX", 1, 1) {}
    BaseFX* CreateFeatureFX() { return Take(); }
};

class WaterWaveFXCreator : public FXPool<BaseFX, WaterWaveFXCreator> {
  public:
    WaterWaveFXCreator() : FXPool("FX/WaterWaveFX", 2, 2) {}
    BaseFX* CreateWaterWave() { return Take(); }
};

class ZEMBlock1FXCreator : public FXPool<BaseFX, ZEMBlock1FXCreator> {
  public:
    ZEMBlock1FXCreator() : FXPool("FX/ZEMBlock1FX", 5, 5) {}
    BaseFX* CreateFX() { return Take(); }
};

class ZEMBlock3FXCreator : public FXPool<ZEMBlock3FX, ZEMBlock3FXCreator> {
  public:
    ZEMBlock3FXCreator() : FXPool("FX/ZEMBlock3FX", 5, 5) {}
    ZEMBlock3FX* CreateFX() { return Take(); }
};

class CubeFXModelCreator : public FXPool<CubeFXModel, CubeFXModelCreator> {
  public:
    CubeFXModelCreator() : FXPool("FXModel/CubeModel", 0, 0) {}
    CubeFXModel* CreateCubeModel() { return Take(); }
};

#undef LINKRUN_FX_BAN

// Registers the effect templates under "Prefab/Sausage/FX/…" and "Prefab/Sausage/FXModel/…".
void RegisterFXTemplates();

}  // namespace game
