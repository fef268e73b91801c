/*
 * Carries components from creation through Awake, OnEnable and Start into the sorted phase lists,
 * and later out again through OnDisable and OnDestroy. Flags on each component record which hooks
 * have run, so repeated activation or destruction does not call them twice. Destroy only queues;
 * FlushDestroyed runs the hooks, purges the raw pointers held in the lists and then frees the
 * memory. Code that keeps component pointers in a new list here must purge that list in the same
 * place.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/log.h"

namespace engine {
Scene::Scene(std::string name, int buildIndex) : mName(std::move(name)), mBuildIndex(buildIndex) {
    mObjects.reserve(256);
    mStartQueue.reserve(256);
    mPendingObjects.reserve(64);
    mPendingComponents.reserve(16);
    mScratch.reserve(64);
    // A game scene runs several hundred scripts; views opened late in a run add theirs.
    mUpdateList.reserve(2048);
    mFixedList.reserve(128);
    mLateList.reserve(128);
    if (!sActive) sActive = this;
}

Scene::~Scene() {
    // Objects are destroyed before the systems, so OnDestroy can still use this scene's systems.
    DestroyAllNow();
    ClearSystems();
    if (sActive == this) sActive = nullptr;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    o->mSceneIndex = mObjects.size();
    mObjects.push_back(std::move(owned));
    if (mConstructionDepth > 0) {
        // Marks the object so that OnComponentAdded defers its components until EndConstruction.
        o->mConstructing = true;
        mConstructed.push_back(o);
    }
    if (parent) o->GetTransform().SetParent(parent, false);
    return o;
}

void Scene::OnComponentAdded(Component* c) {
    GameObject& o = c->GetGameObject();
    if (o.mConstructing) {
        mDeferredAwake.push_back(c);
        return;
    }
    if (o.ActiveInHierarchy()) ActivateComponent(c);
}

void Scene::EndConstruction() {
    assert(mConstructionDepth > 0);
    // Only the outermost scope does the work; inner ones just count down.
    if (--mConstructionDepth > 0) return;
    // Awake may instantiate again (pools fill in Awake), so take the lists before walking them.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    objects.swap(mConstructed);
    components.swap(mDeferredAwake);
    // Cleared for all objects before any Awake, because ActivateComponent ignores objects that
    // still carry the flag.
    for (GameObject* o : objects) o->mConstructing = false;
    for (Component* c : components) {
        // An earlier Awake in this loop may have destroyed, awoken or deactivated a later
        // component, so each is checked just before its turn. Components of inactive objects stay
        // unawoken here.
        if (c->mDestroyed || c->mAwoken || !c->GetGameObject().ActiveInHierarchy()) continue;
        c->mAwoken = true;
        c->Awake();
    }
    for (Component* c : components) {
        if (c->mDestroyed || !c->mAwoken) continue;
        // A disabled component has had its Awake by now but gets no OnEnable and no place in the
        // start queue.
        if (c->mEnabled && !c->mEnableCalled && c->GetGameObject().ActiveInHierarchy()) {
            c->mEnableCalled = true;
            c->OnEnable();
            QueueStart(c);
        }
    }
}

void Scene::ActivateComponent(Component* c) {
    if (c->GetGameObject().mConstructing) return;  // EndConstruction will do it
    if (!c->mAwoken) {
        c->mAwoken = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (c->mDestroyed || !c->GetGameObject().ActiveInHierarchy()) return;
    }
    if (c->mEnabled && !c->mEnableCalled) {
        c->mEnableCalled = true;
        c->OnEnable();
        QueueStart(c);
    }
}

void Scene::DeactivateComponent(Component* c) {
    // OnDisable is paired with an earlier OnEnable, but routines are stopped either way.
    if (c->mEnableCalled) {
        c->mEnableCalled = false;
        c->OnDisable();
    }
    mRoutines.StopAll(c);
}

void Scene::QueueStart(Component* c) {
    if (c->mStarted) return;
    // A component enabled, disabled and enabled again before its Start is still queued once.
    if (std::find(mStartQueue.begin(), mStartQueue.end(), c) != mStartQueue.end()) return;
    mStartQueue.push_back(c);
}

void Scene::InsertIntoPhaseLists(Component* c) {
    auto before = [](const Component* a, const Component* b) {
        if (a->mOrder != b->mOrder) return a->mOrder < b->mOrder;
        return a->mSequence < b->mSequence;
    };
    auto insert = [&](std::vector<Component*>& list) {
        // Keeps the list sorted without a full sort. With entries of order 0, sequence 5 and order
        // 10, sequence 2, a component of order 0, sequence 7 lands between them.
        list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
    };
    if (c->mHooks & Component::kFixedUpdate) insert(mFixedList);
    if (c->mHooks & Component::kUpdate) insert(mUpdateList);
    if (c->mHooks & Component::kLateUpdate) insert(mLateList);
}

void Scene::RunStarts() {
    // Start may create components; they join the queue and start in this pass too.
    for (std::size_t i = 0; i < mStartQueue.size(); ++i) {
        Component* c = mStartQueue[i];
        if (c->mStarted || !c->IsActiveAndEnabled()) continue;  // queued again at its next OnEnable
        // Set before the call, so a component that disables and enables itself in Start is not
        // queued again.
        c->mStarted = true;
        c->Start();
        // Reached once per component, since mStarted never goes back to false here; that keeps the
        // phase lists free of duplicates. Disabled components stay listed and are skipped by the
        // phase loops.
        InsertIntoPhaseLists(c);
    }
    mStartQueue.clear();
}

namespace {
// Component::IsActiveAndEnabled, inlined for the phase loops that ask it of every listed component.
inline bool Runs(const Component& c, const GameObject& o) {
    return c.Enabled() && o.ActiveInHierarchy();
}
}  // namespace

// The phase lists change only in RunStarts and FlushDestroyed, which Runtime::Frame calls between
// phases, so the list holds still while hooks run.
void Scene::RunFixedUpdate() {
    for (std::size_t i = 0; i < mFixedList.size(); ++i) {
        Component* c = mFixedList[i];
        if (!c->mDestroyed && Runs(*c, *c->mGameObject)) c->FixedUpdate();
    }
}

void Scene::RunUpdate() {
    for (std::size_t i = 0; i < mUpdateList.size(); ++i) {
        Component* c = mUpdateList[i];
        if (!c->mDestroyed && Runs(*c, *c->mGameObject)) c->Update();
    }
}

void Scene::RunLateUpdate() {
    for (std::size_t i = 0; i < mLateList.size(); ++i) {
        Component* c = mLateList[i];
        if (!c->mDestroyed && Runs(*c, *c->mGameObject)) c->LateUpdate();
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->mPendingDestroy) return;
    // Only this object is marked now, which hides it from Find at once; its children get the mark
    // in DestroyNow.
    object->mPendingDestroy = true;
    ChangeWatch::Bump(object->GetTransform().Watch());
    mPendingObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->mDestroyed) return;
    if (std::find(mPendingComponents.begin(), mPendingComponents.end(), component) !=
        mPendingComponents.end())
        return;
    // The component is not marked, so it keeps getting its hooks until the flush.
    mPendingComponents.push_back(component);
}

GameObject* Scene::Find(std::string_view name) const {
    // "First" means first in mObjects, which is not always creation order: FlushDestroyed moves
    // the last object into a freed slot.
    for (const auto& o : mObjects) {
        if (!o->mPendingDestroy && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    }
    return nullptr;
}

void Scene::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    // Parents are written before their children. DestroyNow relies on this: forward is top down,
    // backward is bottom up.
    out.push_back(root);
    for (Transform* c : root->GetTransform().Children()) CollectSubtree(&c->GetGameObject(), out);
}

// Runs the hooks but frees nothing, and leaves the subtree in mScratch for FlushDestroyed to pick
// up.
void Scene::DestroyNow(GameObject* root) {
    mScratch.clear();
    CollectSubtree(root, mScratch);
    // Disable first, top down, as a deactivation would; then destroy bottom up.
    for (GameObject* o : mScratch) {
        for (auto& c : o->mComponents) {
            if (!c->mDestroyed) DeactivateComponent(c.get());
        }
    }
    for (auto it = mScratch.rbegin(); it != mScratch.rend(); ++it) {
        GameObject* o = *it;
        o->mPendingDestroy = true;
        for (auto c = o->mComponents.rbegin(); c != o->mComponents.rend(); ++c) {
            Component* comp = c->get();
            if (comp->mDestroyed) continue;
            comp->mDestroyed = true;
            // A component that never had its Awake gets no OnDestroy.
            if (comp->mAwoken) comp->OnDestroy();
            // Stopped once more because OnDestroy may have started new routines.
            mRoutines.StopAll(comp);
        }
    }
}

void Scene::FlushDestroyed() {
    if (mPendingObjects.empty() && mPendingComponents.empty()) return;
    // OnDestroy may destroy more; run until nothing is pending, then free everything at once.
    // The batches swap with the pending lists, so both keep their capacity.
    mDoomed.clear();
    while (!mPendingObjects.empty() || !mPendingComponents.empty()) {
        mBatchComponents.swap(mPendingComponents);
        // Destroy calls made by these hooks go to the pending list, not to this batch, so the walk
        // is undisturbed and the next round handles them.
        for (Component* c : mBatchComponents) {
            if (c->mDestroyed) continue;
            ChangeWatch::Bump(c->GetGameObject().GetTransform().Watch());
            DeactivateComponent(c);
            c->mDestroyed = true;
            if (c->mAwoken) c->OnDestroy();
            mRoutines.StopAll(c);
        }
        mBatchComponents.clear();
        mBatchObjects.swap(mPendingObjects);
        for (GameObject* o : mBatchObjects) {
            DestroyNow(o);
            mDoomed.insert(mDoomed.end(), mScratch.begin(), mScratch.end());
        }
        mBatchObjects.clear();
    }
    auto dead = [](const Component* c) { return c->mDestroyed; };
    // Must come before anything is freed, as these lists hold plain pointers.
    for (auto* list : {&mFixedList, &mUpdateList, &mLateList, &mStartQueue}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    // Free destroyed components of surviving objects.
    for (auto& o : mObjects) {
        if (o->mPendingDestroy) continue;
        auto& cs = o->mComponents;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->mDestroyed; }), cs.end());
    }
    std::sort(mDoomed.begin(), mDoomed.end());
    // If a parent and its child were both queued, the child was collected twice; the sort brings
    // the copies together so that each object is freed once.
    mDoomed.erase(std::unique(mDoomed.begin(), mDoomed.end()), mDoomed.end());
    // Detach destroyed subtrees from surviving parents, then free the objects.
    for (GameObject* o : mDoomed) {
        Transform* p = o->GetTransform().Parent();
        // Only the top of a destroyed subtree can have a surviving parent; links inside the
        // subtree are cut in the next loop.
        if (p && !p->GetGameObject().mPendingDestroy) {
            ChangeWatch::Bump(p->Watch());
            auto& siblings = p->mChildren;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &o->GetTransform()));
        }
    }
    // All links are cut before any object is freed, since the order here is by address and a
    // parent may go before or after its children.
    for (GameObject* o : mDoomed) {
        o->GetTransform().mChildren.clear();
        o->GetTransform().mParent = nullptr;
    }
    for (GameObject* o : mDoomed) {
        std::size_t i = o->mSceneIndex;
        assert(mObjects[i].get() == o);
        // Fills the gap with the last object instead of shifting the rest. Removing index 1 of 5
        // moves the object at 4 to 1, and its mSceneIndex must follow.
        if (i != mObjects.size() - 1) {
            std::swap(mObjects[i], mObjects.back());
            mObjects[i]->mSceneIndex = i;
        }
        mObjects.pop_back();
    }
    mDoomed.clear();
}

void Scene::DestroyAllNow() {
    // OnDestroy may make new objects; a few rounds clear those too.
    for (int round = 0; round < 8 && !mObjects.empty(); ++round) {
        for (auto& o : mObjects) {
            // Queuing the roots is enough, as DestroyNow takes their subtrees along.
            if (!o->GetTransform().Parent()) Destroy(o.get());
        }
        FlushDestroyed();
    }
}

void Scene::BroadcastFocus(bool focused) {
    // Walked by index, with sizes read afresh, because a handler may add objects or components.
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        for (std::size_t j = 0; j < mObjects[i]->mComponents.size(); ++j) {
            Component* c = mObjects[i]->mComponents[j].get();
            if (c->IsActiveAndEnabled()) c->OnApplicationFocus(focused);
        }
    }
}

void Scene::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        for (std::size_t j = 0; j < mObjects[i]->mComponents.size(); ++j) {
            Component* c = mObjects[i]->mComponents[j].get();
            if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
        }
    }
}

void Scene::BroadcastQuit() {
    for (std::size_t i = 0; i < mObjects.size(); ++i) {
        for (std::size_t j = 0; j < mObjects[i]->mComponents.size(); ++j) {
            Component* c = mObjects[i]->mComponents[j].get();
            // Unlike focus and pause, quit also reaches disabled components, provided they have
            // had their Awake.
            if (c->mAwoken && !c->mDestroyed) c->OnApplicationQuit();
        }
    }
}

}  // namespace engine
