// Singleton bases: how the game's managers exist once and are reached through a class-wide
// Instance accessor. Each base is a template over the concrete class T (CRTP); the slot is T's own.
//
// | base                       | kind            | a second copy                                   |
// |----------------------------|-----------------|-------------------------------------------------|
// | Singleton                  | plain object    | cannot arise: Instance makes T on first use     |
// | SingletonScene             | scene component | warns "Two Instance" + T, destroys the component|
// | SingletonDontDestroy       | scene component | warns, destroys the new scene object            |
// | DDSingleton                | scene component | warns, destroys the new scene object            |
// | SingletonDontDestroyScene  | scene component | destroys the new scene object silently          |
// | SingletonAutoCreate        | scene component | warns, destroys the new scene object            |
//
// The component bases take the creation and destruction hooks for themselves (Awake and OnDestroy
// are final): the kept instance gets OnAwake() (or the base's named init) after it is stored, a
// duplicate gets nothing, not even OnEnable, so a second manager never half-runs. OnDestroyed()
// follows the slot being emptied. Only the stored instance empties the slot.
//
// Surviving a scene change: the engine keeps each object in the scene that made it, and the game
// plays in one scene once loaded, so the bases that would survive a change live as long as their
// scene. Their slot is emptied when the stored instance goes with it, never left dangling.
#pragma once

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "game/core/type_name.h"

namespace game {

// A plain object made on first access and kept until ClearInstance (tests, or never).
template <class T>
class Singleton {
public:
    [[nodiscard]] static T& Instance() {
        if (!sInstance) sInstance.reset(new T());
        return *sInstance;
    }
    [[nodiscard]] static bool Exists() { return sInstance != nullptr; }
    static void ClearInstance() { sInstance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> sInstance;
};

namespace detail {
// Stops a duplicate at once: no OnEnable, no frame hooks, gone at the end of the frame.
inline void DropComponent(engine::Component& c) {
    c.SetEnabled(false);
    c.GetScene().Destroy(&c);
}
inline void DropObject(engine::Component& c) {
    engine::GameObject& o = c.GetGameObject();
    o.SetActive(false);
    o.GetScene().Destroy(&o);
}
}  // namespace detail

// A scene manager: the component stores itself at creation; Instance is null when none exists.
template <class T>
class SingletonScene : public engine::Component {
public:
    [[nodiscard]] static T* Instance() { return sInstance; }
    [[nodiscard]] static bool Exists() { return sExists; }

    void Awake() final {
        if (sInstance && sInstance != this) {
            engine::Log::Warning("Two Instance {}", TypeName<T>());
            detail::DropComponent(*this);
            return;
        }
        sInstance = static_cast<T*>(this);
        sExists = true;
        OnAwake();
    }
    void OnDestroy() final {
        if (sInstance != this) return;
        sInstance = nullptr;
        sExists = false;
        OnDestroyed();
    }

protected:
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    static inline T* sInstance = nullptr;
    static inline bool sExists = false;
};

// Shared by the bases that warn with the kept instance's object name and drop the new object.
template <class T>
void WarnAlreadyCreated(const T& kept) {
    engine::Log::Warning("{} already created, destroy this new one!", kept.GetGameObject().Name());
}

namespace detail {
// The two quit-handling bases differ only in the name of their set-up hook.
template <class T>
class QuitSingleton : public engine::Component {
public:
    [[nodiscard]] static T* Instance() { return sInstance; }

    void Awake() final {
        if (sInstance && sInstance != this) {
            WarnAlreadyCreated(*sInstance);
            DropObject(*this);
            return;
        }
        sInstance = static_cast<T*>(this);
        Created();
    }
    void OnDestroy() final {
        if (sInstance != this) return;
        sInstance = nullptr;
        OnDestroyed();
    }
    // Derived classes that handle quit call this too.
    void OnApplicationQuit() override {
        if (sInstance != this) return;
        GetScene().Destroy(&GetGameObject());
        sInstance = nullptr;
    }

protected:
    virtual void Created() = 0;
    virtual void OnDestroyed() {}

    static inline T* sInstance = nullptr;
};
}  // namespace detail

// Stores itself at creation, then calls Init. Destroys its own object at quit.
template <class T>
class SingletonDontDestroy : public detail::QuitSingleton<T> {
protected:
    virtual void Init() {}

private:
    void Created() final { Init(); }
};

// Stores itself at creation and calls InitOnAwake. Destroys its own object at quit.
template <class T>
class DDSingleton : public detail::QuitSingleton<T> {
protected:
    virtual void InitOnAwake() {}

private:
    void Created() final { InitOnAwake(); }
};

// Stores itself at creation when the slot is empty and sets IsInit; a later copy is dropped
// without a word.
template <class T>
class SingletonDontDestroyScene : public engine::Component {
public:
    [[nodiscard]] static T* Instance() { return sInstance; }
    [[nodiscard]] static bool Exists() { return sExists; }
    [[nodiscard]] bool IsInit() const { return mIsInit; }

    void Awake() final {
        if (sInstance && sInstance != this) {
            detail::DropObject(*this);
            return;
        }
        sInstance = static_cast<T*>(this);
        sExists = true;
        mIsInit = true;
        OnAwake();
    }
    void OnDestroy() final {
        if (sInstance != this) return;
        sInstance = nullptr;
        sExists = false;
        OnDestroyed();
    }

protected:
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    static inline T* sInstance = nullptr;
    static inline bool sExists = false;
    bool mIsInit = false;
};

// Instance finds or makes the component: the first T in the active scene, else a new object
// "_AutoCreate" carrying a fresh T. Destroys its own object at quit.
template <class T>
class SingletonAutoCreate : public detail::QuitSingleton<T> {
    using Base = detail::QuitSingleton<T>;

public:
    [[nodiscard]] static T* Instance() {
        if (Base::sInstance) return Base::sInstance;
        engine::Scene* scene = engine::Scene::Active();
        if (!scene) {
            engine::Log::Error("no active scene to create {} in", TypeName<T>());
            return nullptr;
        }
        if (T* found = scene->FindObjectOfType<T>()) {
            Base::sInstance = found;
            return found;
        }
        engine::GameObject* o = scene->CreateObject("_AutoCreate");
        T* made = o->AddComponent<T>();
        // Inside a template instantiation Awake waits for the outer copy to finish; the slot is
        // taken now so that Instance answers meanwhile and that Awake keeps this one.
        if (!Base::sInstance) Base::sInstance = made;
        return Base::sInstance;
    }

protected:
    virtual void Init() {}

private:
    void Created() final { Init(); }
};

}  // namespace game
