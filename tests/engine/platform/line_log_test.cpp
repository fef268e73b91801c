/*
 * Runs the line log against real files to check that whole lines survive rotation, a torn ending
 * and a disk that fills up. Each test appends numbered lines and reads the files back, so a lost,
 * reordered or cut line shows up as a mismatch. The two disk tests mount a small tmpfs over the
 * test's folder before opening the log, and are skipped where mounting fails. One of them stops at
 * the log's own reserve, the other at the real end of the space.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/platform/line_log.h"
#include "engine/scene/log.h"
#include "engine/store/settings_store.h"

namespace fs = std::filesystem;
using Result = engine::LineLog::Result;

namespace {

// Gives each test its own folder, named after the process id and the test, so parallel runs do not
// share files. The log path is fixed inside it, and a mount made by a test covers that same
// folder.
class LineLogTest : public ::testing::Test {
  protected:
    LineLogTest() {
        dir = fs::temp_directory_path() / ("linkrun-linelog-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "events.jsonl";
    }
    ~LineLogTest() override {
        ::umount2(dir.c_str(), MNT_DETACH);
        // Comes after the unmount, because a folder that is still a mount point cannot be removed.
        // The unmount result is ignored, as tests that mounted nothing get a harmless error there.
        fs::remove_all(dir);
    }
    // The file's lines; a last line without its newline comes back with "<torn>" after it.
    static std::vector<std::string> Lines(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::string> out;
        std::size_t at = 0;
        // Text ending in a newline leaves the position at the end, so no empty last line is added.
        while (at < text.size()) {
            const auto nl = text.find('\n', at);
            if (nl == std::string::npos) {
                out.push_back(text.substr(at) + "<torn>");
                break;
            }
            out.push_back(text.substr(at, nl - at));
            at = nl + 1;
        }
        return out;
    }
    // The length is 56 bytes plus the digits of n, newline included: 57 for n = 5, 59 for n = 150.
    static std::string Line(int n) {
        return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(40, 'p') + "\"}\n";
    }
    // Hides whatever the folder held, so it must run before the log is opened. On failure errno is
    // left for the skip message.
    bool MountTmpfs(const char* size) {
        const std::string options = std::string("size=") + size;
        return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    [[nodiscard]] std::int64_t Free() const {
        struct statvfs s {};
        ::statvfs(dir.c_str(), &s);
        // Counts blocks open to unprivileged users, in units of the fragment size. The signed type
        // lets callers subtract without wrapping.
        return static_cast<std::int64_t>(s.f_bavail) * static_cast<std::int64_t>(s.f_frsize);
    }
    // Writes 4096-byte blocks until free space is at most one block above the wanted amount. Each
    // block is flushed so that the next Free call sees it. The file stays behind and keeps the
    // space taken.
    void Fill(std::int64_t leave) {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (Free() > leave + 4096 && filler.write(block.data(), block.size())) filler.flush();
    }

    fs::path dir, file;
};

TEST_F(LineLogTest, RotatesAtItsLimitKeepingOneOlderFileOfWholeLines) {
    engine::LineLog log({.maxBytes = 1000, .reserveBytes = 0});
    std::string error;
    ASSERT_TRUE(log.Open(file, error)) << error;
    // The lines total 11690 bytes, so a limit of 1000 forces many rotations and most of the early
    // lines are gone by the end.
    for (int n = 0; n < 200; ++n) ASSERT_EQ(log.Append(Line(n)), Result::Written);
    EXPECT_LE(fs::file_size(file), 1000u);
    EXPECT_LE(fs::file_size(dir / "events.jsonl.1"), 1000u);
    EXPECT_FALSE(fs::exists(dir / "events.jsonl.2"));
    // The older file, then the current one: the newest lines in order, none torn.
    std::vector<std::string> all = Lines(dir / "events.jsonl.1");
    for (auto& l : Lines(file)) all.push_back(l);
    ASSERT_FALSE(all.empty());
    // If 30 lines survive, they must be numbers 170 to 199. The comparison below then fails on a
    // gap, a wrong order or a torn line.
    const int first = 200 - static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i] + "\n", Line(first + static_cast<int>(i)));
}

TEST_F(LineLogTest, TornLastLineFromAnEarlierRunIsCutOff) {
    {
        // The inner scope closes the stream, so the bytes are in the file before the log opens it.
        std::ofstream out(file, std::ios::binary);
        out << Line(1) << Line(2) << "{\"n\":3,\"pa";
    }
    engine::LineLog log;
    std::string error;
    ASSERT_TRUE(log.Open(file, error));
    EXPECT_EQ(log.Append(Line(4)), Result::Written);
    EXPECT_EQ(Lines(file), (std::vector<std::string>{Line(1).substr(0, Line(1).size() - 1),
                                                     Line(2).substr(0, Line(2).size() - 1),
                                                     Line(4).substr(0, Line(4).size() - 1)}));
}

TEST_F(LineLogTest, OnANearlyFullDiskTheLogYieldsAndTheStoreStillSaves) {
    if (!MountTmpfs("512k"))
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); needs root";
    // Room for less than one full file above the reserve: the older file goes first, then lines.
    Fill(120 * 1024);
    // About 120 KiB is free and 96 KiB is reserved, leaving some 24 KiB to write, half of the 48
    // KiB limit.
    engine::LineLog log({.maxBytes = 48 * 1024, .reserveBytes = 96 * 1024});
    std::string error;
    ASSERT_TRUE(log.Open(file, error));
    // Created after the open, so it captures what the appends report.
    engine::LogCapture said;
    int written = 0, yielded = 0;
    for (int n = 0; n < 20000; ++n) {
        const Result r = log.Append(Line(n));
        written += r == Result::Written;
        yielded += r == Result::Yielded;
    }
    EXPECT_GT(written, 100);
    EXPECT_GT(yielded, 0);
    // Allows one 4096-byte block below the reserve, since space is taken in whole blocks.
    EXPECT_GE(Free(), 96 * 1024 - 4096);
    EXPECT_FALSE(fs::exists(dir / "events.jsonl.1"));
    EXPECT_EQ(said.Count(engine::LogLevel::Warning), 1u) << "said once";
    // A torn line would end in the marker's '>' and fail here.
    for (const auto& l : Lines(file)) ASSERT_EQ(l.back(), '}');

    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(dir / "settings.db"));
    // The values alone come to 19200 bytes, which have to fit into the space the log left free.
    for (int k = 0; k < 300; ++k) store.SetString("Key" + std::to_string(k), std::string(64, 'v'));
    EXPECT_TRUE(store.Save());
}

TEST_F(LineLogTest, AWriteTheDiskCutsShortIsTakenBackToTheLastWholeLine) {
    if (!MountTmpfs("128k"))
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); needs root";
    // With no reserve and a limit of 1 MiB on a 128 KiB disk, the log neither yields nor rotates
    // first, so a write itself has to fail.
    engine::LineLog log({.maxBytes = 1 << 20, .reserveBytes = 0});
    std::string error;
    ASSERT_TRUE(log.Open(file, error));
    engine::LogCapture said;
    int refused = 0;
    for (int n = 0; n < 5000; ++n) refused += log.Append(Line(n)) != Result::Written;
    EXPECT_GT(refused, 0);
    EXPECT_EQ(said.Count(engine::LogLevel::Error), 1u) << "said once";
    const auto lines = Lines(file);
    ASSERT_FALSE(lines.empty());
    // Numbering starts at 0 without gaps, so the refused lines left nothing behind between or
    // after the written ones.
    for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i] + "\n", Line(static_cast<int>(i)));
    // The size the log tracks must match the file after the cut, or later appends would work from
    // a wrong length.
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(file)), log.Size());
}

}  // namespace
