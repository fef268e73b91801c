/*
 * Checks two ways of passing events: a manager that looks up events by name, and a handler that
 * sends one message to every registered member function. Listeners write to a counter or a shared
 * list, which shows who was called and in what order.
 */
#include "game/core/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace {

using EventManagerTest = test::SceneTest;

TEST_F(EventManagerTest, NamedEventsAreMadeOnFirstListenerAndLookupsDoNotEnterThem) {
    auto* events = scene->CreateObject("Events")->AddComponent<game::EventManager>();
    int calls = 0;
    events->AddListener("Door", [&] { ++calls; });
    events->AddListener("Door", [&] { calls += 10; });
    // Both listeners hang on the same event, so one invoke adds 1 and 10.
    events->GetEvent("Door")->Invoke();
    EXPECT_EQ(calls, 11);

    std::shared_ptr<game::Event> loose = events->GetEvent("Nobody");
    // A lookup of an unknown name returns a usable event that is not stored, so this listener is
    // absent from the next lookup.
    loose->AddListener([&] { ++calls; });
    EXPECT_EQ(events->eventDic.count("Nobody"), 0u);
    EXPECT_EQ(events->GetEvent("Nobody")->ListenerCount(), 0u);
}

struct Receiver {
    void OnMessage(std::string_view kind, game::EventHandler::Objects objects) {
        seen.push_back(name + ":" + std::string(kind) + ":" + std::to_string(objects.size()));
    }
    std::string name;
    // Both receivers append to one list, so it records the order between them.
    std::vector<std::string>& seen;
};

TEST_F(EventManagerTest, HandlerSendsInRegistrationOrderAndOnlyWhenSomeoneListens) {
    auto* handler = scene->CreateObject("Handler")->AddComponent<game::EventHandler>();
    std::vector<std::string> seen;
    Receiver a{"a", seen}, b{"b", seen};
    handler->Send("Early", {});
    handler->RegisterMessage(&b, &Receiver::OnMessage);
    handler->RegisterMessage(&a, &Receiver::OnMessage);
    engine::Object* objects[2] = {handler, &handler->GetGameObject()};
    handler->Send("Hit", objects);
    handler->UnRegisterMessage(&b, &Receiver::OnMessage);
    handler->Send("Miss", {});
    EXPECT_EQ(seen, (std::vector<std::string>{"b:Hit:2", "a:Hit:2", "a:Miss:0"}));
}

}  // namespace
