// Pool and Pools: object pools that are their own singletons (the game's creators).
//
// Objects that come and go many times in a run (bodies, blocks, food, digits, walls, effects) are
// handed out and taken back instead of being made and destroyed. A pool makes its start stock at
// creation, so play never instantiates once the pools are warm.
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

#include <map>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/core/pool_instance.h"
#include "game/core/singleton.h"

namespace game {

namespace detail {

// Copies the template under parent and returns its T, or null (the copy, if any, is destroyed).
template <class T>
T* InstantiatePooled(const engine::Template* prefab, engine::Transform& parent) {
    if (!prefab) return nullptr;
    engine::GameObject* o = prefab->Instantiate(&parent);
    if (!o) return nullptr;
    T* t = o->GetComponent<T>();
    if (!t) o->GetScene().Destroy(o);
    return t;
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
    int mDefaultSize = 5;  // objects made at creation

    // A fresh idle stack of mDefaultSize objects.
    virtual void InitPool() {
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
        if (!t) t = GeneratePoolInstance();
        if (!t) return nullptr;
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
        return t;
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

  private:
    std::vector<engine::Ref<T>> mStore;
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

    // Fixes the type count from the templates and makes each type's start stock.
    virtual void InitPool() {
        mTypeCount = static_cast<int>(InstancePrefabList.size());
        mStore.clear();
        mStore.resize(InstancePrefabList.size());
        for (int k = 0; k < mTypeCount; ++k) {
            auto it = prefabDefaultSizes.find(k);
            const int size = it != prefabDefaultSizes.end() ? it->second : mDefaultSize;
            if (size > 0) mStore[static_cast<std::size_t>(k)].reserve(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) DestroyPoolInstance(GenerateInstanceType(k));
        }
    }

    // An object of type k, idle or new, under the pool's node; null for an unknown type or a
    // template that cannot be copied.
    T* CreatePoolInstanceType(int k) {
        if (!InRange(k)) return nullptr;
        T* t = detail::PopIdle(mStore[static_cast<std::size_t>(k)]);
        if (!t) t = GenerateInstanceType(k);
        if (!t) return nullptr;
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

    // Destroys idle objects of type k until mRemainSize are left.
    void ReleasePool(int k) {
        if (!InRange(k)) return;
        auto& stack = mStore[static_cast<std::size_t>(k)];
        while (static_cast<int>(stack.size()) > mRemainSize) {
            if (T* t = stack.back().Get()) detail::DestroyObjectOf(*t);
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
                if (T* t = ref.Get()) detail::DestroyObjectOf(*t);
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

  protected:
    // Loads prefix + "0", prefix + "1", ... up to the first missing path into InstancePrefabList.
    void LoadPrefabSeries(std::string_view prefix) {
        InstancePrefabList = engine::Resources::LoadSeries(prefix);
    }

  private:
    [[nodiscard]] bool InRange(int k) const { return k >= 0 && k < mTypeCount; }

    int mTypeCount = 0;
    std::vector<std::vector<engine::Ref<T>>> mStore;
};

}  // namespace game
