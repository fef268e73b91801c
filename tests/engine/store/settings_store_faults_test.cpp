// The store on a file it cannot fully use: locked by another program, unreadable, write-protected,
// not a file, or on a full disk. None of these is corruption: the file is never moved aside or
// written over with defaults, and what was saved is still there afterwards.
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"

namespace fs = std::filesystem;
using Health = engine::SettingsStore::Health;

namespace {

class SettingsStoreFaultTest : public ::testing::Test {
  protected:
    SettingsStoreFaultTest() {
        dir = fs::temp_directory_path() / ("linkrun-store-fault-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    ~SettingsStoreFaultTest() override {
        ::umount2(dir.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(file, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    // A store holding level 40 and a best score of 900.
    void SaveProgress() {
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("Level", 40);
        s.SetInt("BestScore", 900);
        ASSERT_TRUE(s.Save());
    }
    [[nodiscard]] std::string Bytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    [[nodiscard]] int MovedAside() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
        }
        return n;
    }

    fs::path dir, file;
};

// Another process holding the file: a child that opens it with SQLite, takes the lock the case
// names, reports through a pipe, and lets go when the parent writes a byte.
class LockHolder {
  public:
    LockHolder(const fs::path& file, const char* begin) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        mPid = ::fork();
        if (mPid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK &&
                              sqlite3_exec(db, "INSERT OR REPLACE INTO settings VALUES('Held', 0, 1)",
                                           nullptr, nullptr, nullptr) == SQLITE_OK
                          ? 1
                          : 0;
            if (::write(ready[1], &ok, 1) != 1) _exit(1);
            char go;
            if (::read(release[0], &go, 1) != 1) _exit(1);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        mRelease = release[1];
        char ok = 0;
        mHeld = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~LockHolder() { Release(); }
    [[nodiscard]] bool Held() const { return mHeld; }
    void Release() {
        if (mPid <= 0) return;
        const char go = 1;
        if (::write(mRelease, &go, 1) != 1) ::kill(mPid, SIGKILL);
        ::close(mRelease);
        ::waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

  private:
    pid_t mPid = -1;
    int mRelease = -1;
    bool mHeld = false;
};

TEST_F(SettingsStoreFaultTest, FileLockedAgainstReadingIsRetriedAtTheNextSaveAndNeverMovedAside) {
    SaveProgress();
    LockHolder holder(file, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(holder.Held());
    engine::LogCapture log;
    engine::SettingsStore s;
    EXPECT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetHealth(), Health::Busy);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "locked by another program"));
    EXPECT_EQ(MovedAside(), 0);
    // The session plays from defaults meanwhile: level 1 won, a first counter.
    s.SetInt("Level", 2);
    s.SetInt("GamesPlayed", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.HasUnsavedChanges());

    holder.Release();
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(s.GetHealth(), Health::Ok);
    // The saved level wins over the one played from defaults; the new counter is kept.
    EXPECT_EQ(s.GetInt("Level"), 40);
    s.Close();
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Level"), 40);
    EXPECT_EQ(again.GetInt("BestScore"), 900);
    EXPECT_EQ(again.GetInt("GamesPlayed"), 1);
    EXPECT_FALSE(again.HasKey("Held"));
}

TEST_F(SettingsStoreFaultTest, FileHeldInAWriteTransactionKeepsTheChangesUntilASaveGoesThrough) {
    SaveProgress();
    engine::SettingsStore s;
    ASSERT_TRUE(s.Open(file));
    LockHolder holder(file, "BEGIN IMMEDIATE");
    ASSERT_TRUE(holder.Held());
    s.SetInt("Level", 41);
    engine::LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetHealth(), Health::Busy);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "said once";
    EXPECT_TRUE(s.HasUnsavedChanges());
    EXPECT_EQ(s.GetInt("Level"), 41);

    holder.Release();
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.GetHealth(), Health::Ok);
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Level"), 41);
    EXPECT_EQ(MovedAside(), 0);
}

// Runs body in a child process without root's power to read any file (tests run as root in CI,
// where chmod would not bite); its exit code is the child's verdict.
int RunUnprivileged(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::Quiet();
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                ::setresuid(65534, 65534, 65534) != 0) {
                _exit(90);
            }
        }
        _exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(SettingsStoreFaultTest, FileWithoutPermissionIsKeptAsItIsAndNeverWritten) {
    SaveProgress();
    const std::string before = Bytes();
    // The folder is open to all, so nothing but the file's own mode stops a move aside.
    fs::permissions(dir, fs::perms::all);
    struct Case {
        fs::perms mode;
        Health health;
        bool opens;
        int level;  // what the session reads
    };
    for (const Case& c : {Case{fs::perms::none, Health::Unreadable, false, 1},
                          Case{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                               Health::ReadOnly, true, 40}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        fs::permissions(file, c.mode);
        const int verdict = RunUnprivileged([&] {
            engine::SettingsStore s;
            if (s.Open(file) != c.opens) return 1;
            if (s.GetHealth() != c.health) return 2;
            if (s.GetInt("Level", 1) != c.level) return 3;
            s.SetInt("Level", 2);
            if (s.Save()) return 4;
            if (!s.HasUnsavedChanges()) return 5;
            s.Close();
            return 0;
        });
        EXPECT_EQ(verdict, 0) << "1 open, 2 health, 3 level read, 4 save went through, 5 changes dropped";
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(MovedAside(), 0);
    }
}

TEST_F(SettingsStoreFaultTest, PathThatIsNotAFileIsLeftAlone) {
    fs::create_directories(file / "inside");
    engine::LogCapture log;
    engine::SettingsStore s;
    EXPECT_FALSE(s.Open(file));
    EXPECT_EQ(s.GetHealth(), Health::Unreadable);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
    s.SetInt("Level", 3);
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(MovedAside(), 0);
}

// A small tmpfs on the test's folder (root only), filled to the last block.
class FullDiskTest : public SettingsStoreFaultTest {
  protected:
    void SetUp() override {
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); needs root";
        }
    }
    void Fill() {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    void MakeRoom() { fs::remove(dir / "filler"); }
};

TEST_F(FullDiskTest, NewStoreOnAFullDiskIsNotCorruptAndSavesOnceThereIsRoom) {
    Fill();
    for (int start = 0; start < 2; ++start) {
        engine::SettingsStore s;
        EXPECT_TRUE(s.Open(file));
        EXPECT_EQ(s.GetInt("Level", 1), 1);
        s.SetInt("Level", 2);
        engine::LogCapture log;
        EXPECT_FALSE(s.Save());
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(s.GetHealth(), Health::Full);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "said once";
        EXPECT_EQ(MovedAside(), 0) << "start " << start;
        if (start == 1) {
            MakeRoom();
            EXPECT_TRUE(s.Save());
            EXPECT_EQ(s.GetHealth(), Health::Ok);
        }
    }
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Level"), 2);
}

TEST_F(FullDiskTest, StoreTheDiskCannotEvenCreateIsMadeByALaterSave) {
    // No room for one more file: a tmpfs with two spare inodes, both taken.
    ::umount2(dir.c_str(), MNT_DETACH);
    ASSERT_EQ(::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,nr_inodes=3"), 0);
    std::ofstream(dir / "filler1").put('x');
    std::ofstream(dir / "filler2").put('x');
    engine::LogCapture log;
    engine::SettingsStore s;
    EXPECT_FALSE(s.Open(file));
    EXPECT_EQ(s.GetHealth(), Health::NoFile);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be created"));
    s.SetInt("Level", 2);
    EXPECT_FALSE(s.Save());
    fs::remove(dir / "filler1");
    fs::remove(dir / "filler2");
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.GetHealth(), Health::Ok);
    s.Close();
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Level"), 2);
}

TEST_F(FullDiskTest, SavedProgressSurvivesSavesRefusedForRoom) {
    SaveProgress();
    Fill();
    {
        engine::SettingsStore s;
        ASSERT_TRUE(s.Open(file));
        EXPECT_EQ(s.GetHealth(), Health::Ok);
        EXPECT_EQ(s.GetInt("Level"), 40);
        // Enough new rows that the save needs pages the disk does not have.
        for (int k = 0; k < 200; ++k) s.SetString("Key" + std::to_string(k), std::string(100, 'v'));
        s.SetInt("Level", 41);
        EXPECT_FALSE(s.Save());
        EXPECT_EQ(s.GetHealth(), Health::Full);
    }
    engine::SettingsStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetHealth(), Health::Ok);
    EXPECT_EQ(again.GetInt("Level"), 40);
    EXPECT_EQ(again.GetInt("BestScore"), 900);
    EXPECT_EQ(MovedAside(), 0);
}

}  // namespace
