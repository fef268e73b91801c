// Object and Ref: identity for everything in a scene, and the weak handle that outlives it safely.
//
// Every GameObject and Component is an Object with a slot in one handle table. A Ref<T> keeps the
// slot's index and generation; once the object is destroyed the generation moves on and the Ref
// reads null, so a stale reference is detected, never followed. Keep a Ref, not a raw pointer, for
// anything held across frames.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint32_t HandleIndex() const { return mIndex; }
    [[nodiscard]] std::uint32_t HandleGeneration() const { return mGeneration; }

    // True while the object exists; false for a slot that was freed or reused.
    [[nodiscard]] static bool IsAlive(std::uint32_t index, std::uint32_t generation);
    // Objects that exist now, in every scene (the report's live-object count).
    [[nodiscard]] static std::uint32_t LiveCount();

  private:
    std::uint32_t mIndex;
    std::uint32_t mGeneration;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        mPtr = p;
        if (p) {
            const Object* o = p;
            mIndex = o->HandleIndex();
            mGeneration = o->HandleGeneration();
        } else {
            mIndex = 0;
            mGeneration = 0;
        }
    }

    // The object, or null once it has been destroyed.
    [[nodiscard]] T* Get() const { return (mPtr && Object::IsAlive(mIndex, mGeneration)) ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* mPtr = nullptr;
    std::uint32_t mIndex = 0;
    std::uint32_t mGeneration = 0;
};

}  // namespace engine
