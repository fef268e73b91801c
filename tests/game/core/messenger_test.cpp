/*
 * Exercises the static message hub, which keeps listeners per message kind, tells them in the
 * order they were added and knows them by object plus member function. The handlers append text to
 * one shared log, and the tests compare it with the expected sequence of calls. Hub and log are
 * both global, so the fixture resets them before each test that uses it. Other tests change the
 * listeners in the middle of a broadcast, trace messages through an observer and count
 * allocations.
 */
#include "game/core/messenger.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/alloc_counter.h"

namespace {

using game::Messenger;
using game::MsgType;

// Shared by all listeners, because only one common log shows the order of calls between different
// objects.
std::vector<std::string> gCalls;

struct Listener {
    explicit Listener(std::string n) : name(std::move(n)) {}
    void OnScore(int score) {
        gCalls.push_back(name + ":" + std::to_string(score));
        // The call is recorded before the hook runs, so a broadcast made from inside the hook is
        // logged after the one that caused it.
        if (onCall) onCall();
    }
    void OnRevive() { gCalls.push_back(name); }
    void OnCollided(game::Block* block, float speed) {
        // Cutting the speed to a whole number keeps the expected text short: a null block at 3.0
        // gives "a:none:3".
        gCalls.push_back(name + (block ? ":block:" : ":none:") + std::to_string(static_cast<int>(speed)));
    }
    void OnProgress(float) {}

    std::string name;
    std::function<void()> onCall;  // test hook: what the handler does besides recording
};

// Adding and removing sit in separate functions, so each forms its own member pointer and a
// removal can only work by comparing values.
void AddScore(Listener& l) {
    Messenger::AddListener<MsgType::OnScoreChange>(&l, &Listener::OnScore);
}
void RemoveScore(Listener& l) {
    Messenger::RemoveListener<MsgType::OnScoreChange>(&l, &Listener::OnScore);
}

class MessengerTest : public ::testing::Test {
  protected:
    MessengerTest() {
        Messenger::Clear();
        gCalls.clear();
    }
    // The listeners are locals of the test body and already gone here, so their registrations must
    // be dropped before anything broadcasts again. The observer's user pointer can point to such a
    // local too.
    ~MessengerTest() override {
        Messenger::Clear();
        Messenger::SetObserver(nullptr);
    }
};

TEST(MsgTypeTest, KindsKeepTheirNumbersAndNames) {
    // Sampling numbers along the range shows up a kind whose value has moved.
    EXPECT_EQ(static_cast<int>(MsgType::OnScoreChange), 0);
    EXPECT_EQ(static_cast<int>(MsgType::OnMainSnakeLengthChange), 12);
    EXPECT_EQ(static_cast<int>(MsgType::OnBlockCollided), 18);
    EXPECT_EQ(static_cast<int>(MsgType::CloseGameMenuUI), 23);
    EXPECT_EQ(static_cast<int>(MsgType::OnPlayerDeath), 29);
    EXPECT_EQ(game::MsgTypeName(MsgType::OnPassLevelAnimFinish), "OnPassLevelAnimFinish");
    EXPECT_EQ(game::MsgTypeName(MsgType::AwardProgressChange), "AwardProgressChange");
    // A cast can produce a number that belongs to no kind, and the name lookup has to answer that
    // too.
    EXPECT_EQ(game::MsgTypeName(static_cast<MsgType>(99)), "?");
}

TEST(MsgTypeTest, ListenersMustTakeTheKindsArguments) {
    // These checks run at compile time, so a mismatch stops the build. The match is exact: an int
    // message refuses a float handler, although the language would convert the value in a plain
    // call.
    static_assert(Messenger::kFits<MsgType::OnScoreChange, void (Listener::*)(int)>);
    static_assert(!Messenger::kFits<MsgType::OnScoreChange, void (Listener::*)(float)>);
    static_assert(!Messenger::kFits<MsgType::OnScoreChange, void (Listener::*)()>);
    static_assert(Messenger::kFits<MsgType::OnRevive, void (Listener::*)()>);
    static_assert(Messenger::kFits<MsgType::OnBlockCollided, void (Listener::*)(game::Block*, float)>);
    static_assert(!Messenger::kFits<MsgType::OnBlockCollided, void (Listener::*)(game::Block*)>);
    // The pointed-to type counts as well: a handler taking a Block does not fit a message that
    // carries a Snake.
    static_assert(!Messenger::kFits<MsgType::OnMainSnakeDeath, void (Listener::*)(game::Block*)>);
    static_assert(Messenger::kFits<MsgType::OnMainSnakeChange, void (Listener::*)(game::Snake*)>);
    static_assert(Messenger::kFits<MsgType::OnLevelProgressUpdate, void (Listener::*)(float)>);
}

TEST_F(MessengerTest, DeliversInRegistrationOrderWithTheArguments) {
    Listener a("a"), b("b"), c("c");
    // Adding in the order b, a, c keeps sorting by name or by declaration from passing as
    // registration order.
    AddScore(b);
    AddScore(a);
    AddScore(c);
    Messenger::AddListener<MsgType::OnBlockCollided>(&a, &Listener::OnCollided);
    Messenger::Broadcast<MsgType::OnScoreChange>(7);
    Messenger::Broadcast<MsgType::OnBlockCollided>(nullptr, 3.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:7", "a:7", "c:7", "a:none:3"}));
}

TEST_F(MessengerTest, KindWithoutListenersDoesNothing) {
    Listener a("a");
    AddScore(a);
    // The only listener is on another kind, so an entry in the log would mean a message had
    // crossed over.
    Messenger::Broadcast<MsgType::OnRevive>();
    Messenger::Broadcast<MsgType::OnBlockBreak>(nullptr);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnRevive), 0u);
}

TEST_F(MessengerTest, DuplicateIsCalledTwiceAndEachRemovalTakesOneThenTheKindIsForgotten) {
    Listener a("a"), b("b");
    AddScore(a);
    AddScore(b);
    AddScore(a);
    Messenger::Broadcast<MsgType::OnScoreChange>(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    gCalls.clear();
    RemoveScore(a);  // the registration added last goes
    Messenger::Broadcast<MsgType::OnScoreChange>(2);
    // Had the first registration been removed instead, the order would be b:2, a:2.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:2", "b:2"}));

    RemoveScore(a);
    RemoveScore(b);
    RemoveScore(b);  // nothing left to remove: no effect
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnScoreChange), 0u);
    gCalls.clear();
    Messenger::Broadcast<MsgType::OnScoreChange>(3);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(MessengerTest, HandlerIsIdentifiedByObjectAndMemberFunction) {
    Listener a("a"), b("b");
    AddScore(a);
    AddScore(b);
    Messenger::AddListener<MsgType::OnRevive>(&a, &Listener::OnRevive);
    // Another object's registration, and another member function of a, stay put.
    RemoveScore(b);
    // b never listened for this kind but a does, with the same member function, so matching on the
    // function alone would wrongly remove a.
    Messenger::RemoveListener<MsgType::OnRevive>(&b, &Listener::OnRevive);
    Messenger::Broadcast<MsgType::OnScoreChange>(5);
    Messenger::Broadcast<MsgType::OnRevive>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:5", "a"}));
    // A handler made anew (a fresh member pointer in another function) removes the one added.
    RemoveScore(a);
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnScoreChange), 0u);
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnRevive), 1u);
}

TEST_F(MessengerTest, ChangesDuringABroadcastDoNotDisturbTheOthers) {
    Listener a("a"), b("b"), c("c"), d("d"), late("late");
    AddScore(a);
    AddScore(b);
    AddScore(c);
    AddScore(d);
    a.onCall = [&] { RemoveScore(a); };  // removes itself
    b.onCall = [&] { RemoveScore(c); };  // removes one not yet called
    d.onCall = [&] { AddScore(late); };  // adds one
    Messenger::Broadcast<MsgType::OnScoreChange>(1);
    // c was removed before its turn and is skipped, d is still reached although entries ahead of
    // it went, and late has to wait for the next broadcast.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:1", "b:1", "d:1"}));

    gCalls.clear();
    // Left in place, this hook would add late a second time. The hook of b stays and tries to
    // remove c again, which has no effect.
    d.onCall = nullptr;
    Messenger::Broadcast<MsgType::OnScoreChange>(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:2", "d:2", "late:2"}));
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnScoreChange), 3u);
}

TEST_F(MessengerTest, NestedBroadcastOfTheSameKindSeesRemovalsAtOnce) {
    Listener a("a"), b("b");
    AddScore(a);
    AddScore(b);
    a.onCall = [&] {
        // Only the first call acts. Without this condition the nested broadcast would reach a
        // again, which would broadcast again, without end.
        if (gCalls.size() == 1) {
            RemoveScore(b);
            Messenger::Broadcast<MsgType::OnScoreChange>(2);  // a again, never b
        }
    };
    Messenger::Broadcast<MsgType::OnScoreChange>(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a:1", "a:2"}));
    // Everything removed while both broadcasts ran, including the last listener: the kind is forgotten.
    a.onCall = [&] { RemoveScore(a); };
    Messenger::Broadcast<MsgType::OnScoreChange>(3);
    EXPECT_EQ(Messenger::ListenerCount(MsgType::OnScoreChange), 0u);
    gCalls.clear();
    Messenger::Broadcast<MsgType::OnScoreChange>(4);
    EXPECT_TRUE(gCalls.empty());
}

struct Seen {
    std::vector<std::string> lines;
    // Writes one line per message: the kind's name, then each argument according to its tag. Being
    // static, the function gets its Seen object back through the user pointer, so that object must
    // outlive its time as observer.
    static void Observe(void* user, MsgType kind, std::span<const game::MsgArg> args) {
        std::string line(game::MsgTypeName(kind));
        for (const auto& a : args) {
            switch (a.kind) {
                case game::MsgArg::Kind::Int:
                    line += " " + std::to_string(a.intValue);
                    break;
                case game::MsgArg::Kind::Float:
                    // Three characters keep one decimal of a small value: 1.5 is printed as
                    // 1.500000 and cut to 1.5.
                    line += " " + std::to_string(a.floatValue).substr(0, 3);
                    break;
                case game::MsgArg::Kind::Object:
                    // An address differs from run to run, so only the type name and whether the
                    // pointer is null go into the text.
                    line += " " + std::string(a.typeName) + (a.object ? "@" : "(null)");
                    break;
            }
        }
        static_cast<Seen*>(user)->lines.push_back(line);
    }
};

TEST_F(MessengerTest, ObserverSeesEveryBroadcastBeforeItsListeners) {
    Seen seen;
    Listener a("a");
    // When a is called, the line for that same message must already be there, which proves that
    // the observer runs first.
    a.onCall = [&] { EXPECT_EQ(seen.lines.size(), 1u); };
    AddScore(a);
    Messenger::SetObserver(&Seen::Observe, &seen);
    Messenger::Broadcast<MsgType::OnScoreChange>(12);
    Messenger::Broadcast<MsgType::OnRevive>();  // nobody listens; still traced
    Messenger::Broadcast<MsgType::OnMainSnakeDeath>(nullptr);
    // Only whether the pointer is null matters to the trace, so the address of an int can stand in
    // for a block.
    int fake = 0;
    Messenger::Broadcast<MsgType::OnBlockCollided>(reinterpret_cast<game::Block*>(&fake), 1.5f);
    EXPECT_EQ(seen.lines,
              (std::vector<std::string>{"OnScoreChange 12", "OnRevive", "OnMainSnakeDeath Snake(null)",
                                        "OnBlockCollided Block@ 1.5"}));
    Messenger::SetObserver(nullptr);
    Messenger::Broadcast<MsgType::OnRevive>();
    EXPECT_EQ(seen.lines.size(), 4u);
}

TEST_F(MessengerTest, BroadcastAllocatesNothingWithOrWithoutObserver) {
    // Adds numbers instead of recording text, because building strings could allocate and spoil
    // the count.
    struct Counter {
        int sum = 0;
        void OnScore(int v) { sum += v; }
    } counter;
    // Duplicates are kept, so one broadcast calls this handler ten times.
    for (int i = 0; i < 10; ++i) Messenger::AddListener<MsgType::OnScoreChange>(&counter, &Counter::OnScore);
    int observed = 0;
    // It captures nothing; the total it adds to arrives through the user pointer.
    auto observe = [](void* user, MsgType, std::span<const game::MsgArg> args) {
        *static_cast<int*>(user) += args[0].intValue;
    };
    // Taken after the listeners are in, since storing them may allocate.
    const std::uint64_t before = engine::AllocCounter::Total();
    for (int i = 0; i < 100; ++i) Messenger::Broadcast<MsgType::OnScoreChange>(1);
    Messenger::SetObserver(observe, &observed);
    for (int i = 0; i < 100; ++i) Messenger::Broadcast<MsgType::OnScoreChange>(1);
    EXPECT_EQ(engine::AllocCounter::Total() - before, 0u);
    // Two hundred broadcasts to ten registrations add up to 2000, while the observer hears each
    // message once and was set only for the second hundred.
    EXPECT_EQ(counter.sum, 2000);
    EXPECT_EQ(observed, 100);
}

}  // namespace
