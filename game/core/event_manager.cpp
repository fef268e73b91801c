/*
 * Looks events up by name in eventDic, where AddListener alone enters new ones.
 */
#include "game/core/event_manager.h"

namespace game {

void EventManager::AddListener(const std::string& name, std::function<void()> action) {
    // A new name gets a null pointer here, which the next line must fill.
    std::shared_ptr<Event>& event = eventDic[name];
    if (!event) event = std::make_shared<Event>();
    event->AddListener(std::move(action));
}

std::shared_ptr<Event> EventManager::GetEvent(const std::string& name,
                                              const std::function<void()>& /*action*/) {
    if (auto it = eventDic.find(name); it != eventDic.end()) return it->second;
    return std::make_shared<Event>();
}

}  // namespace game
