// GameObject: a named thing in a scene with a Transform and components.
//
// The scene owns its objects; an object owns its components. Destroying is deferred to the end of
// the frame (Scene::Destroy); until then the object is still there and its Refs still read it.
// Active in hierarchy is the AND of its own flag and every ancestor's; turning it off runs OnDisable
// on every enabled component below it and stops their routines, turning it on runs OnEnable.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    [[nodiscard]] Transform& GetTransform() { return mTransform; }
    [[nodiscard]] const Transform& GetTransform() const { return mTransform; }
    [[nodiscard]] Scene& GetScene() const { return *mScene; }

    [[nodiscard]] bool ActiveSelf() const { return mActiveSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    // Layers are 0..31 (see Layers for names); tags are free text.
    [[nodiscard]] int Layer() const { return mLayer; }
    void SetLayer(int layer);
    // Sets the layer of this object and everything below it.
    void SetLayerRecursively(int layer);
    [[nodiscard]] const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return mTag == tag; }
    // Bumped on every layer change, so systems that cache a layer can tell it moved.
    [[nodiscard]] std::uint32_t LayerVersion() const { return mLayerVersion; }

    // A parked object (a pool's idle one that stays active) takes no part in physics or drawing:
    // its renderers leave the render lists and its bodies and colliders the lists the physics
    // world walks, while no OnDisable/OnEnable runs (which is what makes parking cheap). Parking
    // holds for everything at or below a parked object, re-parenting included.
    void SetParked(bool parked);
    [[nodiscard]] bool ParkedSelf() const { return mParkedSelf; }
    [[nodiscard]] bool ParkedInHierarchy() const { return mParkedInHierarchy; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* c = owned.get();
        AttachComponent(std::move(owned), detail::HookMask<T>());
        return c;
    }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : mComponents) {
            if (c->mDestroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : mComponents) {
            if (c->mDestroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Self first, then the children depth first; inactive objects are skipped unless asked for.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : mTransform.Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : mTransform.Children()) {
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    // Self first, then each parent up to the root.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = &mTransform; t; t = t->Parent()) {
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }
    [[nodiscard]] bool IsDestroying() const { return mPendingDestroy; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> c, std::uint8_t hooks);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void RefreshParkedInHierarchy();

    Scene* mScene;
    std::string mName;
    std::string mTag = "Untagged";
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::size_t mSceneIndex = 0;
    int mLayer = 0;
    std::uint32_t mLayerVersion = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = true;
    bool mConstructing = false;  // made inside a template instantiation that has not returned yet
    bool mPendingDestroy = false;
    bool mParkedSelf = false;
    bool mParkedInHierarchy = false;
};

template <class T>
T* Component::GetComponent() const {
    return mGameObject->GetComponent<T>();
}

}  // namespace engine
