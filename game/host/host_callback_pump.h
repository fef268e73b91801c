// HostCallbackPump: the engine-wide frame system that brings host callbacks to the main thread.
// At the start of each frame it lets the attached host simulate its time, then delivers every
// callback the host has posted since, in order, to the bridge. Added once to the Runtime.
#pragma once

#include <vector>

#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "game/host/host_callback_queue.h"

namespace game {

class HostCallbackPump : public engine::FrameSystem {
  public:
    HostCallbackPump();
    // Adds the pump to the runtime unless it has one already.
    static HostCallbackPump& Install(engine::Runtime& runtime);
    void BeginFrame() override;

  private:
    std::vector<HostCallbackQueue::Entry> mBatch;
};

}  // namespace game
