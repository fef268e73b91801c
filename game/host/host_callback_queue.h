// HostCallbackQueue: callbacks from the host, waiting for the main thread.
//
// The host may report from its own thread (the phone's UI thread, a timer); Post only takes the
// lock and appends. The main thread drains the queue between frames and delivers the callbacks in
// the order they were posted. Draining swaps two buffers whose entries are kept with their texts'
// room, so once both have seen a callback of a length, posting and draining allocate nothing.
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

    // Gives a buffer of entries room for the usual callbacks, so the first ones allocate nothing.
    static void Prepare(std::vector<Entry>& buffer);

    // Thread-safe.
    void Post(std::string_view method, std::string_view argument);
    // Hands every waiting callback over in out's first entries, oldest first, and returns how many
    // (out's later entries are spares). Main thread.
    std::size_t Drain(std::vector<Entry>& out);
    [[nodiscard]] bool Empty() const;

  private:
    mutable std::mutex mMutex;
    std::vector<Entry> mPending;
    std::size_t mCount = 0;  // entries of mPending in use
};

}  // namespace game
