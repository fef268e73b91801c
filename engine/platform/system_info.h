// SystemInfo: facts about the machine the game runs on, from the platform layer.
#pragma once

#include <cstdint>

namespace engine {

class SystemInfo {
  public:
    // The machine's memory in MB, as the platform counts it; 0 when it cannot tell.
    [[nodiscard]] static std::int64_t MemoryMb();
};

}  // namespace engine
