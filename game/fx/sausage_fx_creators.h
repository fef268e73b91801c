// The sausage theme's attack effect pools: the burst of a scissor cut and the sausage pieces the
// scissors and hammers fling. Pieces are debris models (BaseFXModel) and preload nothing where the
// quality bans them; the cut burst preloads nothing where machine effects are banned.
#pragma once

#include "game/fx/fx_creators.h"

namespace game {

class ClipSausageFXCreator : public FXPool<BaseFX, ClipSausageFXCreator> {
  public:
    // Capped, so that cuts on many machines at once reuse the oldest burst instead of copying.
    ClipSausageFXCreator() : FXPool("FX/ClipSausageFX", 2, 4, static_cast<int>(EffectType::BlockEffect)) {}
    BaseFX* CreateClipSausageFX() { return Take(); }
};

// Two halves of a cut sausage, one look each.
class SausageCutFXModelCreator : public FXPool<BaseFXModel, SausageCutFXModelCreator> {
  public:
    SausageCutFXModelCreator()
        : FXPool("FX/CutSausage/CutSausageModel", 1, 0, static_cast<int>(EffectType::SausageModel)) {}
    BaseFXModel* CreateModel() { return Take(); }
};

// A sausage hammered flat.
class SausageSquashFXModelCreator : public FXPool<BaseFXModel, SausageSquashFXModelCreator> {
  public:
    SausageSquashFXModelCreator()
        : FXPool("FX/SquashSausage/SquashSausageModel", 1, 0, static_cast<int>(EffectType::SausageModel)) {}
    BaseFXModel* CreateModel() { return Take(); }
};

// Registers the templates above, and the machine parts, under "Prefab/Sausage/FX/…".
void RegisterSausageFXTemplates();

}  // namespace game
