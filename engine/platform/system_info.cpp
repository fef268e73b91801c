/*
 * Asks SDL for the RAM size and turns negatives into 0.
 */
#include "engine/platform/system_info.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

std::int64_t SystemInfo::MemoryMb() {
    return std::max<std::int64_t>(SDL_GetSystemRAM(), 0);
}

}  // namespace engine
