#include "game/host/host_callback_pump.h"

#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "game/host/platform.h"

namespace game {

HostCallbackPump::HostCallbackPump() {
    HostCallbackQueue::Prepare(mBatch);
}

HostCallbackPump& HostCallbackPump::Install(engine::Runtime& runtime) {
    if (HostCallbackPump* pump = runtime.GetSystem<HostCallbackPump>()) return *pump;
    return runtime.AddSystem<HostCallbackPump>();
}

void HostCallbackPump::BeginFrame() {
    if (HostActivity* host = Platform::CurrentActivity()) host->Tick(engine::Time::UnscaledDeltaTime());
    // The running scene always holds a bridge, from its first frame: the loader's goes with the
    // loader, and its successor is made here rather than by the first host callback in play.
    Platform* bridge = Platform::Instance();
    const std::size_t count = Platform::Callbacks().Drain(mBatch);
    if (count == 0) return;
    if (!bridge) {
        engine::Log::Warning("host callbacks dropped: no scene for the bridge");
        return;
    }
    for (std::size_t i = 0; i < count; ++i) bridge->ReceiveCallback(mBatch[i].method, mBatch[i].argument);
}

}  // namespace game
