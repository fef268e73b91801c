// Scene: a world of objects, stepped by the Runtime.
//
// A scene owns its objects, the routines of their components and its frame systems (the physics
// world, say). Runtime::Frame calls the phases in the engine's fixed order; the scene keeps a list
// per per-frame hook, sorted by execution order, then creation order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/frame_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

namespace engine {

class Scene : public SystemList {
  public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return mName; }
    [[nodiscard]] int BuildIndex() const { return mBuildIndex; }
    // A suspended scene (one being built in the background) gets no per-frame steps, physics,
    // routines or system calls; only its deferred destroys run.
    [[nodiscard]] bool Suspended() const { return mSuspended; }
    void SetSuspended(bool suspended) { mSuspended = suspended; }

    // The scene new objects go to when no parent says otherwise (templates, pools).
    [[nodiscard]] static Scene* Active() { return sActive; }
    static void SetActive(Scene* scene) { sActive = scene; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame, with the object's children.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // First object with this name that is active in the hierarchy.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : mObjects) {
            if (o->mPendingDestroy || (!includeInactive && !o->ActiveInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    [[nodiscard]] std::size_t ObjectCount() const { return mObjects.size(); }
    // Components made in this scene so far; a cache of objects found by name can tell from this and
    // ObjectCount whether the scene may hold new ones.
    [[nodiscard]] std::uint64_t ComponentsCreated() const { return mNextSequence - 1; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return mObjects; }
    [[nodiscard]] RoutineRunner& Routines() { return mRoutines; }

    // The scene's system of type T, made on first use (T is built from the scene).
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>(*this);
    }

    // Inside a construction scope, components added to new objects wait: when the outermost scope
    // ends, every Awake runs, then every OnEnable. Template instantiation opens one, so builders can
    // set tuned values before Awake reads them.
    void BeginConstruction() { ++mConstructionDepth; }
    void EndConstruction();

    // Phases, called by the Runtime in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

  private:
    friend class GameObject;
    friend class Component;

    void OnComponentAdded(Component* c);
    void ActivateComponent(Component* c);    // Awake if needed, then OnEnable
    void DeactivateComponent(Component* c);  // OnDisable, stop routines
    void QueueStart(Component* c);
    void InsertIntoPhaseLists(Component* c);
    void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
    void DestroyNow(GameObject* root);
    void DestroyAllNow();

    static inline Scene* sActive = nullptr;

    std::string mName;
    int mBuildIndex;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::vector<Component*> mFixedList, mUpdateList, mLateList;
    std::vector<Component*> mStartQueue;
    std::vector<GameObject*> mPendingObjects;
    std::vector<Component*> mPendingComponents;
    std::vector<GameObject*> mScratch;
    std::vector<GameObject*> mDoomed;
    std::vector<GameObject*> mBatchObjects;
    std::vector<Component*> mBatchComponents;
    std::vector<GameObject*> mConstructed;
    std::vector<Component*> mDeferredAwake;
    RoutineRunner mRoutines;
    std::uint64_t mNextSequence = 1;
    int mConstructionDepth = 0;
    bool mSuspended = false;
};

}  // namespace engine
