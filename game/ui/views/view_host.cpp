/*
 * Keeps a non-owning pointer to the installed host and falls back to a built-in default one.
 */
#include "game/ui/views/view_host.h"

namespace game {

namespace {
ViewHost* sInstalled = nullptr;
}  // namespace

ViewHost& ViewHost::Current() {
    static ViewHost builtIn;
    return sInstalled ? *sInstalled : builtIn;
}

void ViewHost::Install(ViewHost* host) {
    sInstalled = host;
}

}  // namespace game
