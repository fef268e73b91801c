// Pool and Pools: object pools that are their own singletons (the game's creators).
//
// Objects that come and go many times in a run (bodies, blocks, food, digits, walls, effects) are
// handed out and taken back instead of being made and destroyed. A pool makes its start stock at
// creation (what the first run needs), learns how many it has had out at once, and Restock, which
// the reset calls inside engine::LoaderWork, tops it up to that peak and a margin before the next
// run, so play never copies a template. A pool that runs dry in play all the same hands out a new
// copy and warns, so the shortfall shows in the run's log and its allocation count.
//
//   Pool<T, P>   one template (InstancePrefab); idle objects are deactivated.
//   Pools<T, P>  one template per type index (InstancePrefabList) and one idle stack per type.
//                With MoveOnDestroy, idle objects stay active, parked (GameObject::SetParked: out of
//                physics and drawing) at MoveToPosition under the pool's node, which saves the cost
//                of switching them off and on; their InitInstance and RecycleInstance do the set-up
//                and tidy-up instead.
//
// The concrete pool derives as `class BlockCreator : public Pools<Block, BlockCreator>` and loads
// its templates in OnAwake; the object template that carries the pool sets its tuned sizes before
// that runs. Hand-out and take-back allocate nothing once a stack has grown to its peak.
//
// Decided here: an object handed back while already idle is ignored, so a stack never holds one
// object twice; an object whose type index lies outside the pool's templates is destroyed like one
// without a type. The singleton slot is emptied when the stored pool is destroyed, so a later
// scene's pool can take it.
#pragma once

#include <algorithm>
#include <map>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/loader_work.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/pool_instance.h"
#include "game/core/singleton.h"
#include "game/core/type_name.h"

namespace game {

namespace detail {

// Copies the template under parent and returns its T, or null (the copy, if any, is destroyed).
// What a copy would otherwise look up at its first use in play is looked up now.
template <class T>
T* InstantiatePooled(const engine::Template* prefab, engine::Transform& parent) {
    if (!prefab) return nullptr;
    engine::GameObject* o = prefab->Instantiate(&parent);
    if (!o) return nullptr;
    T* t = o->GetComponent<T>();
    if (!t) {
        o->GetScene().Destroy(o);
        return nullptr;
    }
    engine::Animator::FindRenderersUnder(*o);
    return t;
}

// An idle stack holds every copy of its kind at once, so its room grows when a copy is made (in
// the loader's work) rather than when one comes back (in play).
template <class T>
void MakeRoom(std::vector<engine::Ref<T>>& stack, int made) {
    if (made > 0 && stack.capacity() < static_cast<std::size_t>(made))
        stack.reserve(static_cast<std::size_t>(made) * 2);
}

template <class T>
T* PopIdle(std::vector<engine::Ref<T>>& stack) {
    while (!stack.empty()) {
        T* t = stack.back().Get();
        stack.pop_back();
        if (t && !t->GetGameObject().IsDestroying()) return t;
    }
    return nullptr;
}

inline void DestroyObjectOf(engine::Component& c) {
    c.GetScene().Destroy(&c.GetGameObject());
}

// The copies a template should have before a run: its start stock, or the most seen out at once
// and a quarter more (at least minMargin more), whichever is more.
[[nodiscard]] constexpr int WantedStock(int startStock, int peakInUse, int minMargin = 2) {
    const int margin = peakInUse / 4 > minMargin ? peakInUse / 4 : minMargin;
    const int learned = peakInUse > 0 ? peakInUse + margin : 0;
    return learned > startStock ? learned : startStock;
}

// Pools grow only in the loader's work; a play frame that finds a pool dry gets a copy and a warning.
template <class TPool>
void WarnRanDry(int type) {
    if (engine::LoaderWork::Active()) return;
    engine::Log::Warning("{}: no idle object of type {} left, one more made in play", TypeName<TPool>(),
                         type);
}

template <class TPool>
[[nodiscard]] bool MayRestock() {
    if (engine::LoaderWork::Active()) return true;
    engine::Log::Warning("{}: restock outside the loader's work refused", TypeName<TPool>());
    return false;
}

// The pool's own singleton slot: the first pool of its kind keeps it, a later one is dropped.
// The concrete pool sets sizes and templates in OnAwake, which runs before InitPool.
template <class TPool>
class PoolSingleton : public PoolBase {
  public:
    [[nodiscard]] static TPool* Instance() { return sInstance; }

    void Awake() final {
        if (sInstance && sInstance != this) {
            DropComponent(*this);
            return;
        }
        sInstance = static_cast<TPool*>(this);
        OnAwake();
        InitPool();
    }
    void OnDestroy() final {
        if (sInstance != this) return;
        sInstance = nullptr;
        OnDestroyed();
    }

  protected:
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}
    virtual void InitPool() = 0;

  private:
    static inline TPool* sInstance = nullptr;
};

}  // namespace detail

template <class T, class TPool>
class Pool : public detail::PoolSingleton<TPool> {
    static_assert(std::is_base_of_v<PoolInstance, T>, "pooled objects derive from PoolInstance");

  public:
    // Tuned by the pool's object template or its OnAwake.
    const engine::Template* InstancePrefab = nullptr;
    int mDefaultSize = 5;   // objects made at creation
    int RestockMargin = 2;  // the least Restock adds over the most seen out at once

    // A fresh idle stack of mDefaultSize objects.
    virtual void InitPool() {
        mStartStock = mDefaultSize;
        mStore.clear();
        if (mDefaultSize > 0) mStore.reserve(static_cast<std::size_t>(mDefaultSize));
        for (int i = 0; i < mDefaultSize; ++i) {
            if (T* t = GeneratePoolInstance()) t->Destroy();
        }
    }

    // An idle object, or a new one when none is idle; active, under the pool's node. Null when the
    // template cannot be copied.
    T* CreatePoolInstance() {
        T* t = detail::PopIdle(mStore);
        if (!t) {
            detail::WarnRanDry<TPool>(0);
            t = GeneratePoolInstance();
        }
        if (!t) return nullptr;
        mPeakInUse = std::max(mPeakInUse, mMade - IdleCount());
        t->GetGameObject().SetActive(true);
        t->SetDestroyInPool(false);
        t->GetTransform().SetParent(&this->GetTransform(), false);
        return t;
    }

    // A new copy of the template belonging to this pool, or null (logged).
    T* GeneratePoolInstance() {
        T* t = detail::InstantiatePooled<T>(InstancePrefab, this->GetTransform());
        if (!t) {
            engine::Log::Warning("create instance failure");
            return nullptr;
        }
        t->SetPool(this);
        ++mMade;
        detail::MakeRoom(mStore, mMade);
        return t;
    }

    // Tops the stock up to detail::WantedStock; only inside the loader's work.
    void Restock() override {
        if (!detail::MayRestock<TPool>()) return;
        const int wanted = detail::WantedStock(mStartStock, mPeakInUse, RestockMargin);
        while (mMade < wanted) {
            T* t = GeneratePoolInstance();
            if (!t) return;
            t->Destroy();
        }
    }

    void DestroyPoolInstance(PoolInstance* instance) override {
        if (!instance || instance->IsDestroyInPool()) return;
        T* t = dynamic_cast<T*>(instance);
        if (!t) {
            detail::DestroyObjectOf(*instance);
            return;
        }
        t->GetGameObject().SetActive(false);
        t->SetDestroyInPool(true);
        engine::Transform& tr = t->GetTransform();
        tr.SetParent(&this->GetTransform(), false);
        tr.SetLocalPosition(glm::vec3(0.0f));
        tr.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        mStore.emplace_back(t);
    }

    [[nodiscard]] int IdleCount() const { return static_cast<int>(mStore.size()); }
    [[nodiscard]] int IdleObjectCount() const override { return IdleCount(); }
    [[nodiscard]] int PeakInUse() const override { return mPeakInUse; }
    // Copies made and not destroyed, idle or out.
    [[nodiscard]] int MadeCount() const { return mMade; }

  private:
    std::vector<engine::Ref<T>> mStore;
    int mMade = 0;
    int mPeakInUse = 0;
    int mStartStock = 0;
};

template <class T, class TPool>
class Pools : public detail::PoolSingleton<TPool> {
    static_assert(std::is_base_of_v<PoolInstanceWithType, T>,
                  "objects of a Pools derive from PoolInstanceWithType");

  public:
    // Tuned by the pool's object template or its OnAwake.
    std::vector<const engine::Template*> InstancePrefabList;  // template by type index
    std::map<int, int> prefabDefaultSizes;                    // start size by type, over mDefaultSize
    bool MoveOnDestroy = false;
    glm::vec3 MoveToPosition{0.0f, 0.0f, 10000.0f};  // local position of parked objects
    int mDefaultSize = 10;                           // start size of a type not in the map
    int mRemainSize = 0;                             // idle objects ReleasePool keeps
    int RestockMargin = 2;                           // the least Restock adds over the most seen out

    // Fixes the type count from the templates and makes each type's start stock.
    virtual void InitPool() {
        mTypeCount = static_cast<int>(InstancePrefabList.size());
        mStore.clear();
        mStore.resize(InstancePrefabList.size());
        mMade.assign(InstancePrefabList.size(), 0);
        mPeakInUse.assign(InstancePrefabList.size(), 0);
        mStartStock.assign(InstancePrefabList.size(), 0);
        for (int k = 0; k < mTypeCount; ++k) {
            auto it = prefabDefaultSizes.find(k);
            const int size = it != prefabDefaultSizes.end() ? it->second : mDefaultSize;
            mStartStock[static_cast<std::size_t>(k)] = size;
            if (size > 0) mStore[static_cast<std::size_t>(k)].reserve(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) DestroyPoolInstance(GenerateInstanceType(k));
        }
    }

    // An object of type k, idle or new, under the pool's node; null for an unknown type or a
    // template that cannot be copied.
    T* CreatePoolInstanceType(int k) {
        if (!InRange(k)) return nullptr;
        const auto i = static_cast<std::size_t>(k);
        T* t = detail::PopIdle(mStore[i]);
        if (!t) {
            detail::WarnRanDry<TPool>(k);
            t = GenerateInstanceType(k);
        }
        if (!t) return nullptr;
        mPeakInUse[i] = std::max(mPeakInUse[i], mMade[i] - static_cast<int>(mStore[i].size()));
        engine::GameObject& o = t->GetGameObject();
        if (MoveOnDestroy) {
            o.SetParked(false);
            t->GetTransform().SetPosition(glm::vec3(0.0f));
            t->InitInstance();
        } else {
            o.SetActive(true);
        }
        t->SetDestroyInPool(false);
        t->GetTransform().SetParent(&this->GetTransform(), false);
        return t;
    }

    // A new copy of template k belonging to this pool, or null (logged when the copy fails).
    T* GenerateInstanceType(int k) {
        if (!InRange(k)) return nullptr;
        T* t = detail::InstantiatePooled<T>(InstancePrefabList[static_cast<std::size_t>(k)],
                                            this->GetTransform());
        if (!t) {
            engine::Log::Warning("Create instance failure");
            return nullptr;
        }
        t->SetType(k);
        t->SetPool(this);
        const auto i = static_cast<std::size_t>(k);
        ++mMade[i];
        detail::MakeRoom(mStore[i], mMade[i]);
        return t;
    }

    void DestroyPoolInstance(PoolInstance* instance) override {
        if (!instance || instance->IsDestroyInPool()) return;
        T* t = dynamic_cast<T*>(instance);
        if (!t || !InRange(t->Type())) {
            detail::DestroyObjectOf(*instance);
            return;
        }
        t->SetDestroyInPool(true);
        engine::Transform& tr = t->GetTransform();
        tr.SetParent(&this->GetTransform(), false);
        tr.SetLocalPosition(glm::vec3(0.0f));
        tr.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (MoveOnDestroy) {
            t->RecycleInstance();
            tr.SetLocalPosition(MoveToPosition);
            t->GetGameObject().SetParked(true);
        } else {
            t->GetGameObject().SetActive(false);
        }
        mStore[static_cast<std::size_t>(t->Type())].emplace_back(t);
    }

    // Makes count new objects of type k and puts them straight into the idle stack.
    void SupplementPool(int k, int count) {
        if (!InRange(k)) return;
        for (int i = 0; i < count; ++i) DestroyPoolInstance(GenerateInstanceType(k));
    }

    // Tops type k up to `wanted` copies, idle and out together; only inside the loader's work.
    void RestockType(int k, int wanted) {
        if (InRange(k) && detail::MayRestock<TPool>()) Grow(k, wanted);
    }
    // Every type up to detail::WantedStock.
    void Restock() override {
        if (!detail::MayRestock<TPool>()) return;
        for (int k = 0; k < mTypeCount; ++k) Grow(k, WantedStock(k));
    }
    // What type k should have before a run (detail::WantedStock), or 0 out of range.
    [[nodiscard]] int WantedStock(int k) const {
        if (!InRange(k)) return 0;
        const auto i = static_cast<std::size_t>(k);
        return detail::WantedStock(mStartStock[i], mPeakInUse[i], RestockMargin);
    }

    // Destroys idle objects of type k until mRemainSize are left.
    void ReleasePool(int k) {
        if (!InRange(k)) return;
        auto& stack = mStore[static_cast<std::size_t>(k)];
        while (static_cast<int>(stack.size()) > mRemainSize) {
            if (T* t = stack.back().Get()) Discard(*t);
            stack.pop_back();
        }
    }

    // Idle objects of type k, or -1 for an unknown type.
    [[nodiscard]] int GetPoolSize(int k) const {
        return InRange(k) ? static_cast<int>(mStore[static_cast<std::size_t>(k)].size()) : -1;
    }

    // Destroys every idle object of every type.
    void StoreClear() {
        for (auto& stack : mStore) {
            for (auto& ref : stack) {
                if (T* t = ref.Get()) Discard(*t);
            }
            stack.clear();
        }
    }

    [[nodiscard]] int TypeCount() const { return mTypeCount; }
    [[nodiscard]] int IdleObjectCount() const override {
        int n = 0;
        for (const auto& stack : mStore) n += static_cast<int>(stack.size());
        return n;
    }
    [[nodiscard]] int PeakInUse() const override {
        int n = 0;
        for (int peak : mPeakInUse) n += peak;
        return n;
    }
    // The most objects of type k out at once, or 0 out of range.
    [[nodiscard]] int PeakInUse(int k) const {
        return InRange(k) ? mPeakInUse[static_cast<std::size_t>(k)] : 0;
    }
    // Copies of type k made and not destroyed, idle or out; 0 out of range.
    [[nodiscard]] int MadeCount(int k) const { return InRange(k) ? mMade[static_cast<std::size_t>(k)] : 0; }

  protected:
    // Loads prefix + "0", prefix + "1", ... up to the first missing path into InstancePrefabList.
    void LoadPrefabSeries(std::string_view prefix) {
        InstancePrefabList = engine::Resources::LoadSeries(prefix);
    }

  private:
    [[nodiscard]] bool InRange(int k) const { return k >= 0 && k < mTypeCount; }
    void Grow(int k, int wanted) {
        const int missing = wanted - mMade[static_cast<std::size_t>(k)];
        if (missing > 0) SupplementPool(k, missing);
    }
    void Discard(T& t) {
        --mMade[static_cast<std::size_t>(t.Type())];
        detail::DestroyObjectOf(t);
    }

    int mTypeCount = 0;
    std::vector<std::vector<engine::Ref<T>>> mStore;
    std::vector<int> mMade;        // copies per type, idle and out
    std::vector<int> mPeakInUse;   // the most out at once per type
    std::vector<int> mStartStock;  // the stock made at creation per type
};

}  // namespace game
