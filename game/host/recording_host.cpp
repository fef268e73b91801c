/*
 * Logs each host call before looking up its canned answer, so calls without an answer are still
 * counted. Answers persist until replaced, and clearing the log leaves them in place.
 */
#include "game/host/recording_host.h"

namespace game {

HostValue RecordingHost::Call(std::string_view method, std::span<const HostArg> args) {
    mCalls.push_back({std::string(method), std::vector<HostArg>(args.begin(), args.end())});
    auto it = mAnswers.find(method);
    return it != mAnswers.end() ? it->second : HostValue{};
}

void RecordingHost::Answer(std::string_view method, HostValue value) {
    // Setting a method twice keeps the later value.
    mAnswers.insert_or_assign(std::string(method), std::move(value));
}

std::size_t RecordingHost::Count(std::string_view method) const {
    std::size_t n = 0;
    for (const Record& r : mCalls) n += r.method == method ? 1 : 0;
    return n;
}

// Returns copies, which stay valid after Clear or further calls.
std::vector<RecordingHost::Record> RecordingHost::CallsOf(std::string_view method) const {
    std::vector<Record> out;
    for (const Record& r : mCalls) {
        if (r.method == method) out.push_back(r);
    }
    return out;
}

}  // namespace game
