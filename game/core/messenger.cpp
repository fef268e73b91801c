/*
 * Empties the handler list of every message kind, even in the middle of a broadcast.
 */
#include "game/core/messenger.h"

namespace game {

void Messenger::Clear() {
    for (detail::HandlerList& list : sChannels) list.Clear();
}

}  // namespace game
