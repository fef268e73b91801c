// AllocCounter: counts every heap allocation the process makes (global operator new is replaced),
// so the report and the tests can hold per-frame code to zero allocations after warm-up.
#pragma once

#include <cstdint>

namespace engine {

class AllocCounter {
public:
    // Allocations since the process started.
    [[nodiscard]] static std::uint64_t Total();
};

}  // namespace engine
