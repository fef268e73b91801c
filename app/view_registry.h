// ViewRegistry: the one place tools ask which UI views are open and hear them open and close.
//
// The UI manager owns the views; the application wires it in here (it is the layer that knows both)
// by setting the query and calling NotifyOpened/NotifyClosed as views come and go. The script
// player's wait-view asks IsOpen; the trace observes the changes. Until a UI manager is wired in,
// IsOpen answers nullopt and nothing is reported. Main thread only; plain function pointers so that
// an unused hook costs one null test.
#pragma once

#include <optional>
#include <string_view>

namespace app {

class ViewRegistry {
  public:
    using IsOpenQuery = bool (*)(std::string_view name);
    using Observer = void (*)(void* user, std::string_view name, bool open);

    // Set by the UI manager's wiring; null again when it goes away.
    static void SetIsOpenQuery(IsOpenQuery query) { sQuery = query; }
    // Whether the named view is open now; nullopt while no UI manager answers.
    [[nodiscard]] static std::optional<bool> IsOpen(std::string_view name) {
        if (!sQuery) return std::nullopt;
        return sQuery(name);
    }

    // The UI manager's wiring calls these as a view opens or closes.
    static void NotifyOpened(std::string_view name) {
        if (sObserver) sObserver(sObserverUser, name, true);
    }
    static void NotifyClosed(std::string_view name) {
        if (sObserver) sObserver(sObserverUser, name, false);
    }

    // One observer (the trace); null removes it.
    static void SetObserver(Observer observer, void* user = nullptr) {
        sObserver = observer;
        sObserverUser = user;
    }
    [[nodiscard]] static Observer GetObserver() { return sObserver; }

  private:
    static inline IsOpenQuery sQuery = nullptr;
    static inline Observer sObserver = nullptr;
    static inline void* sObserverUser = nullptr;
};

}  // namespace app
