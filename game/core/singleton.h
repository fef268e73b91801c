// Singleton bases: how the game's managers exist once and are reached through a class-wide
// Instance accessor. Each base is a template over the concrete class T (CRTP); the slot is T's own.
//
// | base                       | kind            | a second copy                                   |
// |----------------------------|-----------------|-------------------------------------------------|
// | Singleton                  | plain object    | cannot arise: Instance makes T on first use     |
// | SingletonScene             | scene component | warns "Two Instance" + T, destroys the component|
//
// SingletonScene takes the creation and destruction hooks for itself (Awake and OnDestroy are
// final): the kept instance gets OnAwake() after it is stored, a duplicate gets nothing, not even
// OnEnable, so a second manager never half-runs. OnDestroyed() follows the slot being emptied.
// Only the stored instance empties the slot. The engine keeps each object in the scene that made
// it, so a manager lives as long as its scene and its slot is emptied with it, never left dangling.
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

}  // namespace game
