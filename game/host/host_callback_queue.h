// HostCallbackQueue: callbacks from the host, waiting for the main thread.
//
// The host may report from its own thread (the phone's UI thread, a timer); Post only takes the
// lock and appends. The main thread drains the queue between frames and delivers the callbacks in
// the order they were posted. Draining swaps two buffers, so an empty frame allocates nothing.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HostCallbackQueue {
  public:
    struct Entry {
        std::string method;    // the bridge method to call, e.g. "VideoAdsClosedCallBack"
        std::string argument;  // its one text argument
    };

    HostCallbackQueue();

    // Thread-safe.
    void Post(std::string_view method, std::string_view argument);
    // Moves every waiting callback to out (cleared first), oldest first. Main thread.
    void Drain(std::vector<Entry>& out);
    [[nodiscard]] bool Empty() const;

  private:
    mutable std::mutex mMutex;
    std::vector<Entry> mPending;
};

}  // namespace game
