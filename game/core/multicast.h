// Multicast: an ordered list of (object, member function) handlers with a fixed parameter list.
//
// It is what the message bus keeps per message kind and what a pooled object calls just before it
// goes back to its pool. A handler is identified by its target object and member function, so
// removing a handler made anew for the same pair removes the one that was added.
//
// Rules:
// - Invoke calls the handlers synchronously, in the order they were added.
// - The same handler added twice is called twice; Remove takes away one registration, the one
//   added last (undoing the latest Add, as enable/disable pairs do).
// - Handlers may add or remove handlers, or invoke the same list again, while it runs. A handler
//   removed during an invoke, and not yet called by it, is not called; a handler added during an
//   invoke is first called by the next one. Removed entries are only marked while an invoke runs and
//   are swept out when the outermost invoke returns, so no invoke allocates.
// - The list keeps no handler alive: a target removes its handlers before it goes away.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace game {

namespace detail {

// A member function pointer kept as bytes: its type lives in the call thunk beside it.
struct HandlerFn {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};
using ErasedCall = void (*)();

struct HandlerEntry {
    void* target = nullptr;  // null once removed during an invoke
    ErasedCall call = nullptr;
    HandlerFn fn{};
};

template <class C, class... P>
void CallMember(void* target, const HandlerFn& fn, P... args) {
    void (C::*f)(P...);
    std::memcpy(&f, fn.bytes, sizeof f);
    (static_cast<C*>(target)->*f)(args...);
}

// The untyped core: storage, removal marks and the sweep. Typed access goes through Multicast or
// the message bus, which know the parameter list.
class HandlerList {
  public:
    void Add(const HandlerEntry& entry);
    // Room for n handlers, so adding up to n later allocates nothing.
    void Reserve(std::size_t n) { mEntries.reserve(n); }
    // Handlers registered now (removed-but-unswept ones excluded).
    [[nodiscard]] std::size_t Count() const { return mLive; }
    // Drops every handler; inside an invoke the rest of that invoke calls none.
    void Clear();

    template <class C, class... P>
    void AddMember(C* target, void (C::*fn)(P...)) {
        static_assert(sizeof(fn) <= sizeof(HandlerFn), "member function pointer too large");
        assert(target && "a handler needs a target object");
        HandlerEntry e;
        e.target = target;
        e.call = reinterpret_cast<ErasedCall>(&CallMember<C, P...>);
        std::memcpy(e.fn.bytes, &fn, sizeof fn);
        Add(e);
    }

    // Removes the last registration of (target, fn); false when there is none.
    template <class C, class... P>
    bool RemoveMember(C* target, void (C::*fn)(P...)) {
        const ErasedCall call = reinterpret_cast<ErasedCall>(&CallMember<C, P...>);
        for (std::size_t i = mEntries.size(); i-- > 0;) {
            const HandlerEntry& e = mEntries[i];
            if (e.target != static_cast<void*>(target) || e.call != call) continue;
            void (C::*stored)(P...);
            std::memcpy(&stored, e.fn.bytes, sizeof stored);
            if (stored != fn) continue;
            RemoveAt(i);
            return true;
        }
        return false;
    }

    template <class... P>
    void Invoke(P... args) {
        // Handlers added during this invoke land past n and wait for the next one.
        const std::size_t n = mEntries.size();
        if (n == 0) return;
        ++mDepth;
        for (std::size_t i = 0; i < n; ++i) {
            const HandlerEntry e = mEntries[i];  // a copy: an Add may move the storage
            if (!e.target) continue;
            reinterpret_cast<void (*)(void*, const HandlerFn&, P...)>(e.call)(e.target, e.fn, args...);
        }
        if (--mDepth == 0) Sweep();
    }

  private:
    void RemoveAt(std::size_t i);
    void Sweep();

    std::vector<HandlerEntry> mEntries;
    std::uint32_t mLive = 0;
    std::uint32_t mDead = 0;   // marked during an invoke, awaiting the sweep
    std::uint32_t mDepth = 0;  // invokes running on this list (nested broadcasts)
};

}  // namespace detail

template <class... P>
class Multicast {
  public:
    Multicast() = default;
    // With room for that many handlers.
    explicit Multicast(std::size_t reserved) { mList.Reserve(reserved); }

    // target must be (or derive from) the class that declares fn.
    template <class T, class C>
    void Add(T* target, void (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the target has no such member function");
        mList.AddMember(static_cast<C*>(target), fn);
    }
    template <class T, class C>
    bool Remove(T* target, void (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the target has no such member function");
        return mList.RemoveMember(static_cast<C*>(target), fn);
    }
    void Invoke(P... args) { mList.Invoke<P...>(args...); }
    // For lists whose first handler arrives during play: room made up front.
    void Reserve(std::size_t n) { mList.Reserve(n); }
    [[nodiscard]] std::size_t Count() const { return mList.Count(); }
    [[nodiscard]] bool Empty() const { return mList.Count() == 0; }
    void Clear() { mList.Clear(); }

  private:
    detail::HandlerList mList;
};

}  // namespace game
