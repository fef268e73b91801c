/*
 * Keeps the first signal in one flag, which the handler sets and the getters read.
 */
#include "engine/platform/stop_signals.h"

#include <SDL2/SDL.h>

#include <csignal>

namespace engine {

namespace {

// The type a signal handler may write while ordinary code reads it.
volatile std::sig_atomic_t sReceived = 0;

void OnSignal(int signal) {
    if (sReceived == 0) sReceived = signal;
    // The next one of this signal ends the process.
    std::signal(signal, SIG_DFL);
}

}  // namespace

void StopSignals::Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Cleared before the handlers go in, so a signal arriving right after is kept.
    sReceived = 0;
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void StopSignals::Uninstall() {
    // Handlers go first, so none can set the flag after it is cleared.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sReceived = 0;
}

int StopSignals::Received() {
    return sReceived;
}

const char* StopSignals::ReceivedName() {
    switch (sReceived) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "";
    }
}

}  // namespace engine
