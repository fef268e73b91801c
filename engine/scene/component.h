// Component: behaviour attached to a GameObject.
//
// Override the hooks you need, as public members; the scene calls only the per-frame hooks a class
// overrides (it checks at AddComponent time), so an empty hook costs nothing. Frame order:
// input → physics steps (FixedUpdate, the physics world's step, contacts) → Start → Update →
// routines → tweens and animators → LateUpdate → render → end-of-frame routines and destroys.
//
// Awake runs once when the component is created on an active object (or at the object's first
// activation); inside a template instantiation every component's Awake runs after the builder
// returns, then every OnEnable. Start runs once before the first FixedUpdate or Update.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Collision;
class Collider;

class Component : public Object {
  public:
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const { return *mGameObject; }
    // False only inside the constructor, before AddComponent has attached it.
    [[nodiscard]] bool HasGameObject() const { return mGameObject != nullptr; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] Scene& GetScene() const;

    [[nodiscard]] bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // A tag a family of components sets in its constructor, so the system that walks them tells
    // its own apart without RTTI; 0 for none.
    [[nodiscard]] std::uint8_t KindTag() const { return mKindTag; }

    // Lower values run first in every per-frame phase; equal values run in creation order.
    [[nodiscard]] virtual int ExecutionOrder() const { return 0; }

    // Routines (coroutines) owned by this component. They stop when the object is deactivated or
    // destroyed. StartRoutine runs the routine at once up to its first co_await.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The object's parked state (GameObject::SetParked) changed. For engine components that sit in
    // a system's per-frame list: they leave it while parked. Game scripts have no use for it.
    virtual void OnParkedChanged(bool /*parked*/) {}

    // Contacts, delivered after each physics step (see engine/physics).
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

  protected:
    Component() = default;
    void SetKindTag(std::uint8_t tag) { mKindTag = tag; }

  private:
    friend class GameObject;
    friend class Scene;

    enum HookBits : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    GameObject* mGameObject = nullptr;
    std::uint64_t mSequence = 0;  // creation order, for stable ordering
    int mOrder = 0;
    std::uint8_t mHooks = 0;
    std::uint8_t mKindTag = 0;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool mDestroyed = false;
};

namespace detail {
// Which per-frame hooks T overrides; a hook it inherits from Component is never called.
template <class T>
constexpr std::uint8_t HookMask() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= 1;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= 2;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= 4;
    return m;
}
}  // namespace detail

}  // namespace engine
