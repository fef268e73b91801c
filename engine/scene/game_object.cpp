/*
 * Attaches components and carries the active and parked states down the tree. Both states pair an
 * object's own flag with a cached in-hierarchy result; a refresh recomputes that result from the
 * parent's cached one and goes on to the children only if it changed. A parent's result must
 * therefore be stored before its children are refreshed.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : mScene(&scene), mName(std::move(name)), mTransform(*this) {}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> owned, std::uint8_t hooks) {
    Component* c = owned.get();
    c->mGameObject = this;
    c->mHooks = hooks;
    c->mOrder = c->ExecutionOrder();
    c->mSequence = mScene->mNextSequence++;
    mComponents.push_back(std::move(owned));
    ChangeWatch::Bump(mTransform.Watch());
    // The scene is told last, once the component is in mComponents and its back pointer, hooks,
    // order and sequence are set, so whatever runs from here finds it fully attached.
    mScene->OnComponentAdded(c);
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    ChangeWatch::Bump(mTransform.Watch());
    RefreshActiveInHierarchy();
}

void GameObject::SetParked(bool parked) {
    if (mParkedSelf == parked) return;
    mParkedSelf = parked;
    RefreshParkedInHierarchy();
}

// Parking first: game hooks that activation runs then see the new parked state.
void GameObject::OnParentChanged() {
    RefreshParkedInHierarchy();
    RefreshActiveInHierarchy();
}

void GameObject::RefreshParkedInHierarchy() {
    Transform* parent = mTransform.Parent();
    const bool now = mParkedSelf || (parent && parent->GetGameObject().mParkedInHierarchy);
    // A child parked by its own flag stays parked when its parent is unparked, so its subtree
    // needs no visit.
    if (now == mParkedInHierarchy) return;
    mParkedInHierarchy = now;
    // Only engine components (renderers, colliders, bodies) listen; they run no game code.
    for (const auto& c : mComponents) {
        if (!c->mDestroyed) c->OnParkedChanged(now);
    }
    for (Transform* child : mTransform.Children()) child->GetGameObject().RefreshParkedInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = mTransform.Parent();
    bool now = mActiveSelf && (!parent || parent->GetGameObject().mActiveInHierarchy);
    // Likewise, an object switched off by its own flag stays inactive whatever its parent does,
    // and nothing below it is touched.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    // Index loops: a hook may add components to this object.
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        // Adding a component may reallocate the vector, but the component itself stays where it is
        // on the heap, so c remains valid across the hook.
        Component* c = mComponents[i].get();
        if (c->mDestroyed) continue;
        if (now) {
            mScene->ActivateComponent(c);
        } else {
            mScene->DeactivateComponent(c);
        }
        if (mActiveInHierarchy != now) return;  // a hook flipped us again; that call finished the job
    }
    // The child count is read again on every pass, since hooks run further down may change the
    // list.
    for (std::size_t i = 0; i < mTransform.Children().size(); ++i) {
        mTransform.Children()[i]->GetGameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer == mLayer) return;
    // Out-of-range values go to the nearest end: -1 is stored as 0 and 40 as 31.
    mLayer = std::clamp(layer, 0, 31);
    ++mLayerVersion;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // The walk goes on even where SetLayer returned early, because children may be on other layers
    // than their parent.
    for (Transform* c : mTransform.Children()) c->GetGameObject().SetLayerRecursively(layer);
}

}  // namespace engine
