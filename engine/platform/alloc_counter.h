// AllocCounter: counts every heap allocation the process makes (global operator new is replaced),
// so the report and the tests can hold per-frame code to zero allocations after warm-up.
//
// What the platform's driver allocates inside our calls into it (the GL driver compiling a shader
// variant at its first draw with a new state, SDL's window system answering a poll or a swap) is
// not the game's to remove: code that calls the driver puts a DriverScope around the call, and
// what is allocated on that thread meanwhile counts apart, in DriverTotal.
//
// Work the loader does between runs (a scene's build, pools stocked for the coming level behind
// the reset's cover) counts apart too, in LoaderTotal: engine::LoaderWork opens a LoaderScope. A
// driver scope inside a loader scope still counts as the driver's.
#pragma once

#include <cstdint>

namespace engine {

class AllocCounter {
  public:
    // Allocations since the process started, outside driver scopes.
    [[nodiscard]] static std::uint64_t Total();
    // Allocations since the process started inside driver scopes.
    [[nodiscard]] static std::uint64_t DriverTotal();
    // Allocations since the process started inside loader scopes (and outside driver scopes).
    [[nodiscard]] static std::uint64_t LoaderTotal();

    // While one lives, the allocations of its thread count as the driver's. Nests.
    class DriverScope {
      public:
        DriverScope();
        ~DriverScope();
        DriverScope(const DriverScope&) = delete;
        DriverScope& operator=(const DriverScope&) = delete;
    };

    // While one lives, the allocations of its thread count as the loader's. Nests.
    class LoaderScope {
      public:
        LoaderScope();
        ~LoaderScope();
        LoaderScope(const LoaderScope&) = delete;
        LoaderScope& operator=(const LoaderScope&) = delete;
    };
};

}  // namespace engine
