#include "game/host/host_callback_queue.h"

#include <algorithm>

#include "game/host/host_activity.h"

namespace game {

HostCallbackQueue::HostCallbackQueue() {
    Prepare(mPending);
}

void HostCallbackQueue::Prepare(std::vector<Entry>& buffer) {
    // Method names run to about 30 characters; arguments are short numbers or reward names.
    buffer.resize(std::max<std::size_t>(buffer.size(), 8));
    for (Entry& e : buffer) {
        e.method.reserve(48);
        e.argument.reserve(48);
    }
}

void HostCallbackQueue::Post(std::string_view method, std::string_view argument) {
    std::lock_guard lock(mMutex);
    if (mCount == mPending.size()) mPending.emplace_back();
    Entry& e = mPending[mCount++];
    e.method.assign(method);
    e.argument.assign(argument);
}

std::size_t HostCallbackQueue::Drain(std::vector<Entry>& out) {
    std::lock_guard lock(mMutex);
    if (mCount == 0) return 0;
    // The caller's buffer (its entries and their room) becomes the new pending one.
    mPending.swap(out);
    const std::size_t n = mCount;
    mCount = 0;
    return n;
}

bool HostCallbackQueue::Empty() const {
    std::lock_guard lock(mMutex);
    return mCount == 0;
}

void HostActivity::PostCallback(std::string_view method, std::string_view argument) {
    if (mCallbacks) mCallbacks->Post(method, argument);
}

}  // namespace game
