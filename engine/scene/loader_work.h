// LoaderWork: marks the work the loader does, where making objects is expected: a scene's build
// steps, and the reset that readies the next run behind its cover. Pools grow only inside it, so
// that a play frame never copies a template; a pool that has to make an object outside it (it ran
// dry in play) still hands one out, and warns.
//
// What is allocated inside counts as the loader's (AllocCounter::LoaderTotal), apart from the
// frame's own allocations, so a run report shows it under its own name instead of hiding it in a
// longer warm-up. Main thread only; scopes nest.
#pragma once

#include "engine/platform/alloc_counter.h"

namespace engine {

class LoaderWork {
  public:
    class Scope {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        AllocCounter::LoaderScope mAllocations;
    };

    // True while a scope is open.
    [[nodiscard]] static bool Active() { return sDepth > 0; }

  private:
    static inline int sDepth = 0;
};

}  // namespace engine
