// Messenger: the game's message bus. A sender broadcasts a MsgType with that kind's arguments and
// every listener registered for the kind is called at once; senders and listeners need not know
// each other.
//
//   Messenger::AddListener<MsgType::OnScoreChange>(this, &ScoreLabel::OnScoreChange);   // OnEnable
//   Messenger::RemoveListener<MsgType::OnScoreChange>(this, &ScoreLabel::OnScoreChange); // OnDisable
//   Messenger::Broadcast<MsgType::OnScoreChange>(score);
//
// Each kind has one argument list (msg_type.h); a listener whose parameters differ, or a broadcast
// whose arguments do not convert without narrowing (even a literal: pass 0.0f to a float kind),
// does not compile. Delivery:
// - synchronous, in the order listeners were added; the sender goes on when all have returned;
// - a kind nobody listens to does nothing;
// - a listener added twice is called twice, and one removal takes away one registration;
// - once a kind's last listener is removed the kind is forgotten: broadcasting it does nothing.
// Listeners may broadcast, add and remove listeners while handling a message: one removed during a
// broadcast and not yet called is not called, one added is first called by the next broadcast (the
// Multicast rules). A broadcast allocates nothing.
//
// The bus lives for the process and holds no listener alive: every listener removes what it added.
// Everything runs on the main thread.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "game/core/msg_type.h"
#include "game/core/multicast.h"
#include "game/core/type_name.h"

namespace game {

// One broadcast argument in a form a tool can print (the trace): numbers by value, objects by
// address and class name.
struct MsgArg {
    enum class Kind : std::uint8_t { Int, Float, Object };
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    const void* object = nullptr;
    std::string_view typeName;
};

namespace detail {
template <class P, class A>
concept ConvertsWithoutNarrowing = requires(A&& a) {
    P{static_cast<A&&>(a)};
};
}  // namespace detail

class Messenger {
    template <MsgType K, class F>
    struct Fits : std::false_type {};
    template <MsgType K, class C, class... P>
    struct Fits<K, void (C::*)(P...)> : std::is_same<MsgSignature<P...>, typename MsgTraits<K>::Signature> {};

  public:
    // Whether a member function of type F can listen to kind K (what AddListener checks).
    template <MsgType K, class F>
    static constexpr bool kFits = Fits<K, F>::value;

    // Sees every broadcast, before its listeners, with the kind and its arguments. Null by default;
    // the arguments are only converted while an observer is set.
    using Observer = void (*)(void* user, MsgType kind, std::span<const MsgArg> args);

    template <MsgType K, class T, class C, class... P>
    static void AddListener(T* target, void (C::*handler)(P...)) {
        CheckListener<K, T, C, P...>();
        Channel(K).AddMember(static_cast<C*>(target), handler);
    }

    // Removes the registration of (target, handler) added last; nothing when there is none.
    template <MsgType K, class T, class C, class... P>
    static void RemoveListener(T* target, void (C::*handler)(P...)) {
        CheckListener<K, T, C, P...>();
        Channel(K).RemoveMember(static_cast<C*>(target), handler);
    }

    template <MsgType K, class... A>
    static void Broadcast(A&&... args) {
        Send<K>(typename MsgTraits<K>::Signature{}, std::forward<A>(args)...);
    }

    // Listeners registered for the kind now.
    [[nodiscard]] static std::size_t ListenerCount(MsgType kind) { return Channel(kind).Count(); }
    // Forgets every listener of every kind (tests, and a fresh start of the game).
    static void Clear();

    static void SetObserver(Observer observer, void* user = nullptr) {
        sObserver = observer;
        sObserverUser = user;
    }
    [[nodiscard]] static Observer GetObserver() { return sObserver; }

  private:
    template <MsgType K, class T, class C, class... P>
    static constexpr void CheckListener() {
        static_assert(kFits<K, void (C::*)(P...)>,
                      "the listener's parameters differ from this message kind's arguments (see msg_type.h)");
        static_assert(std::is_base_of_v<C, T>, "the target has no such member function");
    }

    template <MsgType K, class... P, class... A>
    static void Send(MsgSignature<P...>, A&&... args) {
        static_assert(sizeof...(P) == sizeof...(A),
                      "wrong number of arguments for this message kind (see msg_type.h)");
        static_assert(
            (detail::ConvertsWithoutNarrowing<P, A> && ...),
            "an argument does not convert to this message kind's type without narrowing (see msg_type.h)");
        Deliver<P...>(K, P{std::forward<A>(args)}...);
    }

    template <class... P>
    static void Deliver(MsgType kind, P... args) {
        if (sObserver) {
            const MsgArg printable[sizeof...(P) + 1] = {ToMsgArg(args)..., MsgArg{}};
            sObserver(sObserverUser, kind, std::span<const MsgArg>(printable, sizeof...(P)));
        }
        Channel(kind).Invoke<P...>(args...);
    }

    static MsgArg ToMsgArg(int v) { return {MsgArg::Kind::Int, v, 0.0f, nullptr, {}}; }
    static MsgArg ToMsgArg(float v) { return {MsgArg::Kind::Float, 0, v, nullptr, {}}; }
    template <class O>
    static MsgArg ToMsgArg(O* p) {
        return {MsgArg::Kind::Object, 0, 0.0f, p, TypeName<O>()};
    }

    static detail::HandlerList& Channel(MsgType kind) { return sChannels[static_cast<std::size_t>(kind)]; }

    // Every kind starts with room for its usual listeners, so a view that listens only while it
    // is open (the finish screen) adds its first one without allocating.
    static std::array<detail::HandlerList, kMsgTypeCount> MakeChannels() {
        std::array<detail::HandlerList, kMsgTypeCount> channels;
        for (detail::HandlerList& c : channels) c.Reserve(8);
        return channels;
    }
    static inline std::array<detail::HandlerList, kMsgTypeCount> sChannels = MakeChannels();
    static inline Observer sObserver = nullptr;
    static inline void* sObserverUser = nullptr;
};

}  // namespace game
