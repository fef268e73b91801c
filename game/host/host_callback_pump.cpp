#include "game/host/host_callback_pump.h"

#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "game/host/platform.h"

namespace game {

HostCallbackPump::HostCallbackPump() {
    mBatch.reserve(8);
}

HostCallbackPump& HostCallbackPump::Install(engine::Runtime& runtime) {
    if (HostCallbackPump* pump = runtime.GetSystem<HostCallbackPump>()) return *pump;
    return runtime.AddSystem<HostCallbackPump>();
}

void HostCallbackPump::BeginFrame() {
    if (HostActivity* host = Platform::CurrentActivity()) host->Tick(engine::Time::UnscaledDeltaTime());
    Platform::Callbacks().Drain(mBatch);
    if (mBatch.empty()) return;
    Platform* bridge = Platform::Instance();
    if (!bridge) {
        engine::Log::Warning("host callbacks dropped: no scene for the bridge");
        mBatch.clear();
        return;
    }
    for (const HostCallbackQueue::Entry& e : mBatch) bridge->ReceiveCallback(e.method, e.argument);
    mBatch.clear();
}

}  // namespace game
