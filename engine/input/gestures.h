// Gestures: touch start, touch held and touch end, delivered to listeners with the screen position.
//
//   void GameInput::OnEnable()  { engine::Gestures::OnTouchStart(this, &GameInput::OnStart); ... }
//   void GameInput::OnDisable() { engine::Gestures::RemoveAll(this); }
//   void GameInput::OnStart(const engine::GestureTouch& t) { mStartPosX = t.position.x; }
//
// Every finger counts: a second finger starts its own gesture. For each touch, start comes on the
// frame it went down, held on every frame it is down (that one included), end on the frame it went
// up. A listener is (object, member function); registering the same pair twice keeps one. A listener
// that is an engine Object is skipped once destroyed, so a forgotten removal cannot reach freed
// memory. Touches claimed by the UI (Input::ClaimTouch) never reach gestures; one claimed after its
// start gets its end at once, so no listener is left thinking the finger is down.
//
// Dispatch runs in Input's BeginFrame, before any component's Update. Listeners may register and
// remove listeners while being called; new ones hear from the next event on.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace engine {

struct Touch;

struct GestureTouch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin top-left, y down
    glm::vec2 startPosition{0.0f};  // where the finger went down
    glm::vec2 delta{0.0f};          // moved since the last frame
};

class Gestures {
  public:
    enum class Phase : std::uint8_t { Start, Held, End };

    template <class C>
    static void OnTouchStart(C* owner, void (C::*fn)(const GestureTouch&)) {
        Add(Phase::Start, Make(owner, fn));
    }
    template <class C>
    static void OnTouchHeld(C* owner, void (C::*fn)(const GestureTouch&)) {
        Add(Phase::Held, Make(owner, fn));
    }
    template <class C>
    static void OnTouchEnd(C* owner, void (C::*fn)(const GestureTouch&)) {
        Add(Phase::End, Make(owner, fn));
    }

    template <class C>
    static void RemoveTouchStart(C* owner, void (C::*fn)(const GestureTouch&)) {
        Remove(Phase::Start, Make(owner, fn));
    }
    template <class C>
    static void RemoveTouchHeld(C* owner, void (C::*fn)(const GestureTouch&)) {
        Remove(Phase::Held, Make(owner, fn));
    }
    template <class C>
    static void RemoveTouchEnd(C* owner, void (C::*fn)(const GestureTouch&)) {
        Remove(Phase::End, Make(owner, fn));
    }
    // Every handler of this owner, in all three phases.
    static void RemoveAll(const void* owner);

    // Listeners registered for a phase (removed and destroyed ones excluded).
    [[nodiscard]] static int ListenerCount(Phase phase);

    // Internals, used by Input.
    struct Handler {
        using Thunk = void (*)(void* obj, const unsigned char* fn, const GestureTouch& touch);
        void* obj = nullptr;
        Thunk thunk = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> fn{};
        Ref<Object> owner;
        bool checked = false;  // owner is an Object: skip it once destroyed
        bool removed = false;
    };
    Gestures();
    // Delivers this frame's touches.
    void Dispatch(const std::vector<Touch>& touches);

  private:
    template <class C>
    static Handler Make(C* owner, void (C::*fn)(const GestureTouch&)) {
        using Fn = void (C::*)(const GestureTouch&);
        static_assert(sizeof(Fn) <= sizeof(Handler::fn), "member function pointer too large");
        Handler h;
        h.obj = owner;
        std::memcpy(h.fn.data(), &fn, sizeof(Fn));
        h.thunk = [](void* o, const unsigned char* f, const GestureTouch& t) {
            Fn m;
            std::memcpy(&m, f, sizeof(Fn));
            (static_cast<C*>(o)->*m)(t);
        };
        if constexpr (std::is_base_of_v<Object, C>) {
            h.owner.Reset(owner);
            h.checked = true;
        }
        return h;
    }
    static void Add(Phase phase, const Handler& h);
    static void Remove(Phase phase, const Handler& h);
    void Deliver(Phase phase, const GestureTouch& touch);
    void Compact();

    std::array<std::vector<Handler>, 3> mHandlers;
    std::vector<int> mDown;  // fingers whose start was delivered and whose end was not
    int mDepth = 0;
    bool mDirty = false;
};

}  // namespace engine
