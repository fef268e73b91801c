// EventManager and EventHandler: two older ways of passing events by name. The game's parts talk
// through the typed Messenger instead; these stay for object templates and tools that name events
// as text.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/multicast.h"
#include "game/core/singleton.h"

namespace game {

// A list of argument-less actions called in the order they were added.
class Event {
  public:
    void AddListener(std::function<void()> action) { mActions.push_back(std::move(action)); }
    void RemoveAllListeners() { mActions.clear(); }
    // A copy, so an action may add to this event without disturbing the call.
    void Invoke() const {
        const std::vector<std::function<void()>> actions = mActions;
        for (const auto& a : actions) {
            if (a) a();
        }
    }
    [[nodiscard]] std::size_t ListenerCount() const { return mActions.size(); }

  private:
    std::vector<std::function<void()>> mActions;
};

// Events by name, made on first use.
class EventManager : public SingletonScene<EventManager> {
  public:
    // Adds the action to the named event, creating and entering the event on first use.
    void AddListener(const std::string& name, std::function<void()> action);
    // The named event, or a fresh empty one that is not entered (the action is not used).
    [[nodiscard]] std::shared_ptr<Event> GetEvent(const std::string& name,
                                                  const std::function<void()>& action = {});

    std::unordered_map<std::string, std::shared_ptr<Event>> eventDic;
};

// One multicast of (message kind as text, objects), called in order of registration.
class EventHandler : public SingletonScene<EventHandler> {
  public:
    using Objects = std::span<engine::Object* const>;

    template <class T, class C>
    void RegisterMessage(T* target, void (C::*handler)(std::string_view, Objects)) {
        sendMyMessage.Add(target, handler);
    }
    template <class T, class C>
    void UnRegisterMessage(T* target, void (C::*handler)(std::string_view, Objects)) {
        sendMyMessage.Remove(target, handler);
    }
    // Calls every handler; nothing when none is registered.
    void Send(std::string_view kind, Objects objects) {
        if (!sendMyMessage.Empty()) sendMyMessage.Invoke(kind, objects);
    }

    Multicast<std::string_view, Objects> sendMyMessage;
};

}  // namespace game
