// PoolInstance: the base of every pooled object, and PoolBase, the pool it goes back to.
//
// A pooled object is live (handed out; IsDestroyInPool false) or idle (IsDestroyInPool true, a
// child of its pool's node, in the pool's idle stack). Destroy() gives it back: the
// OnDestroyPoolInstance handlers run first (the snake learns that the block it pushes against is
// gone), then the pool takes it. An object with no pool, or whose pool is gone, is destroyed
// outright instead.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/multicast.h"

namespace game {

class PoolInstance;

// A scene component that takes pooled objects back.
class PoolBase : public engine::Component {
  public:
    virtual void DestroyPoolInstance(PoolInstance* instance) = 0;
    // Objects parked and waiting to be handed out (run reports watch pools for leaks).
    [[nodiscard]] virtual int IdleObjectCount() const = 0;
    // The most objects that were out at once, added up over the pool's templates (run reports
    // show it beside the idle count, so a pool's stock can be checked against its use).
    [[nodiscard]] virtual int PeakInUse() const = 0;
    // Tops the stock up for the coming run: to what it started with or what it has been seen to
    // need, with a margin, whichever is more. Grows only inside engine::LoaderWork (the reset
    // calls it behind its cover); elsewhere it makes nothing and warns.
    virtual void Restock() = 0;
};

class PoolInstance : public engine::Component {
  public:
    // Set-up when handed out and tidy-up when given back. Only a Pools that parks its idle objects
    // (MoveOnDestroy) calls them; other pools deactivate idle objects, so their objects use
    // OnEnable and OnDisable instead.
    virtual void InitInstance() {}
    virtual void RecycleInstance() {}
    // Gives the object back to its pool.
    virtual void Destroy() { DestroyPoolInstance(); }

    void DestroyPoolInstance();

    void SetPool(PoolBase* pool) { mPool.Reset(pool); }
    [[nodiscard]] PoolBase* GetPool() const { return mPool.Get(); }

    // True while the object is idle in its pool. Callers test it before giving an object back.
    [[nodiscard]] bool IsDestroyInPool() const { return mIsDestroyInPool; }
    void SetDestroyInPool(bool idle) { mIsDestroyInPool = idle; }

    // Called just before the object goes back to its pool.
    Multicast<> OnDestroyPoolInstance;

  private:
    engine::Ref<PoolBase> mPool;
    bool mIsDestroyInPool = false;
};

// A pooled object of a Pools: Type is its template index there.
class PoolInstanceWithType : public PoolInstance {
  public:
    [[nodiscard]] int Type() const { return mType; }
    void SetType(int type) { mType = type; }

  private:
    int mType = 0;
};

}  // namespace game
