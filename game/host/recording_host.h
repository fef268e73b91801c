// RecordingHost: a host for tests. It keeps every call (method and arguments) in order and
// answers each method with the value the test set for it (nothing when none was set).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/host/host_activity.h"

namespace game {

class RecordingHost : public HostActivity {
  public:
    struct Record {
        std::string method;
        std::vector<HostArg> args;
    };

    HostValue Call(std::string_view method, std::span<const HostArg> args) override;

    // The answer to every later call of method.
    void Answer(std::string_view method, HostValue value);
    // Posts a callback as the host would, from any thread.
    void Send(std::string_view callback, std::string_view argument = {}) { PostCallback(callback, argument); }

    [[nodiscard]] const std::vector<Record>& Calls() const { return mCalls; }
    // How many calls of method were made.
    [[nodiscard]] std::size_t Count(std::string_view method) const;
    // The calls of method, in order.
    [[nodiscard]] std::vector<Record> CallsOf(std::string_view method) const;
    void Clear() { mCalls.clear(); }

  private:
    std::vector<Record> mCalls;
    std::map<std::string, HostValue, std::less<>> mAnswers;
};

}  // namespace game
