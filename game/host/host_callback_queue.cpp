#include "game/host/host_callback_queue.h"

#include "game/host/host_activity.h"

namespace game {

HostCallbackQueue::HostCallbackQueue() {
    mPending.reserve(8);
}

void HostCallbackQueue::Post(std::string_view method, std::string_view argument) {
    std::lock_guard lock(mMutex);
    mPending.push_back({std::string(method), std::string(argument)});
}

void HostCallbackQueue::Drain(std::vector<Entry>& out) {
    out.clear();
    std::lock_guard lock(mMutex);
    if (mPending.empty()) return;
    // The caller's buffer (with its capacity) becomes the new pending one.
    mPending.swap(out);
}

bool HostCallbackQueue::Empty() const {
    std::lock_guard lock(mMutex);
    return mPending.empty();
}

void HostActivity::PostCallback(std::string_view method, std::string_view argument) {
    if (mCallbacks) mCallbacks->Post(method, argument);
}

}  // namespace game
