// LineLog: an append-only file of whole lines that stays bounded and gives way to a full disk.
//
// Each line goes out in one write straight to the file (nothing waits in a buffer, so a crash
// loses no line already appended). Past maxBytes the file is renamed to "<name>.1", dropping the
// previous one, and a new file begins: at most about twice maxBytes is ever kept. When the file
// system has less than reserveBytes free, the log yields: it first gives back its older file,
// then drops new lines until room returns, so that what matters more (the saved progress beside
// it) can still be written. A write the disk cuts short is truncated back to the last whole line,
// and so is a torn last line found on opening. Every change of state is logged once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class LineLog {
  public:
    struct Limits {
        std::int64_t maxBytes = 1 << 20;
        std::int64_t reserveBytes = 1 << 20;  // 0: no check, lines go out until the disk refuses
    };
    enum class Result : std::uint8_t { Written, Yielded, Failed };

    LineLog() = default;
    explicit LineLog(Limits limits) : mLimits(limits) {}
    ~LineLog();
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    // Opens (or creates) the file to append to. False, with the reason, when it cannot.
    bool Open(const std::filesystem::path& file, std::string& error);
    void Close();
    [[nodiscard]] bool IsOpen() const { return mFd >= 0; }
    // One line, ending in '\n'. Written, or dropped whole (Yielded: the disk is short of room;
    // Failed: the system refused the write).
    Result Append(std::string_view line);
    [[nodiscard]] std::int64_t Size() const { return mSize; }
    [[nodiscard]] std::uint64_t Dropped() const { return mDropped; }

  private:
    bool Rotate();
    [[nodiscard]] bool HasRoom(std::size_t bytes);
    void CutTornTail();

    Limits mLimits;
    int mFd = -1;
    std::int64_t mSize = 0;  // bytes of whole lines in the file
    std::string mPath;
    std::string mOldPath;
    std::uint64_t mDropped = 0;
    bool mYielding = false;
    bool mFailing = false;
};

}  // namespace engine
