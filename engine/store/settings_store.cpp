/*
 * Keeps key/value settings in memory and carries them to and from one SQLite table. Open reads the
 * rows into mValues; getters and setters then work on memory alone, and setters note changed keys
 * in mDirty, with mPending as their count. Save writes those keys in one transaction, merging the
 * file's rows in first if the file was locked at Open. Classify turns SQLite codes into an
 * Outcome, which decides between trying again, moving the file aside, reading only, or keeping
 * changes pending. mHealth holds the resulting state, and SayOnce keeps its messages from
 * repeating.
 */
#include "engine/store/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "engine/scene/clock.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

// These numbers are stored in the type column of the file, so changing one would make existing
// rows read as another type.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// How long one statement waits for another program's lock before it reports the file busy.
constexpr int kBusyTimeoutMs = 100;
// Pauses between tries at a locked file: about 2 s in all at start-up, with the statements' own
// waits. A save, which runs as a level ends, waits much less and leaves the rest to the next save.
constexpr std::array<int, 6> kOpenBackoffMs{25, 50, 100, 200, 400, 800};
constexpr std::array<int, 2> kSaveBackoffMs{20, 60};

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        // The length -1 reads the SQL up to its terminating zero. On failure mStmt stays null,
        // which sqlite3_finalize accepts.
        mOk = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr) == SQLITE_OK;
    }
    // Has to run before the connection closes: sqlite3_close refuses while a statement is still
    // alive.
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    [[nodiscard]] bool Ok() const { return mOk; }
    sqlite3_stmt* operator*() const { return mStmt; }

  private:
    sqlite3_stmt* mStmt = nullptr;
    bool mOk = false;
};

}  // namespace

SettingsStore& SettingsStore::Main() {
    // Built on the first call. Its destructor closes the store at program exit, which saves what
    // is still pending.
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() {
    Close();
}

bool SettingsStore::Open(const std::filesystem::path& file) {
    // Comes before the resets below, because it saves pending changes through the old connection,
    // and the resets would drop them.
    Close();
    mPath = file;
    mValues.clear();
    mDirty.clear();
    mPending = 0;
    mClearAll = false;
    mLoaded = false;
    mSaid = 0;
    std::error_code ec;
    // A bare file name has no parent to create. An error here is not checked, as the open that
    // follows fails and gives its own reason.
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
    Outcome outcome = OpenAndLoad(false);
    // A corrupt file is moved away once and a fresh one opened in its place. If that is corrupt
    // too, the code falls through to the read-only attempt.
    if (outcome == Outcome::Corrupt) {
        MoveAside(mLastError);
        mValues.clear();
        outcome = OpenAndLoad(false);
    }
    switch (outcome) {
        case Outcome::Ok:
            mLoaded = true;
            // SQLite may open a write-protected file read-only even when asked for read and write,
            // so success alone does not show that saving can work.
            mHealth = sqlite3_db_readonly(mDb, "main") == 1 ? Health::ReadOnly : Health::Ok;
            if (mHealth == Health::ReadOnly) SayOnce(Health::ReadOnly, "the file is write-protected");
            return true;
        case Outcome::Busy:
            // The connection stays open; the next Save reads the file before it writes.
            if (mDb) {
                mHealth = Health::Busy;
                SayOnce(Health::Busy, {});
                return true;
            }
            break;
        case Outcome::Full:  // reading never needs room; kept for completeness
        case Outcome::Corrupt:
        case Outcome::NoAccess:
        case Outcome::Failed:
            break;
    }
    // Not corrupt, just not usable for writing: read what can be read, and keep the file.
    const std::string why = mLastError;
    // The reason is copied before this point because the read-only attempt overwrites mLastError.
    CloseFile();
    mValues.clear();
    const bool exists = std::filesystem::exists(mPath, ec);
    if (exists && OpenAndLoad(true) == Outcome::Ok) {
        mLoaded = true;
        mHealth = Health::ReadOnly;
        SayOnce(Health::ReadOnly, why);
        return true;
    }
    CloseFile();
    // The difference matters to Save: NoFile lets it try to create the file later, while
    // Unreadable stops it from writing at all.
    mHealth = exists ? Health::Unreadable : Health::NoFile;
    SayOnce(mHealth, exists ? mLastError : why);
    return false;
}

// Only Busy is tried again: six pauses, 1575 ms in sum, make at most seven tries. The last Busy
// returns without closing, so Open may still find a connection to keep for a later Save.
SettingsStore::Outcome SettingsStore::OpenAndLoad(bool readOnly) {
    for (std::size_t attempt = 0;; ++attempt) {
        Outcome outcome = OpenFile(readOnly);
        if (outcome == Outcome::Ok) outcome = Load();
        if (outcome != Outcome::Busy || attempt == kOpenBackoffMs.size()) return outcome;
        // OpenFile overwrites mDb, so a connection kept by a busy try must be closed before the
        // next one.
        CloseFile();
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpenBackoffMs[attempt]));
    }
}

SettingsStore::Outcome SettingsStore::Classify(int rc) const {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return Outcome::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Busy;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Corrupt;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return Outcome::NoAccess;
        case SQLITE_FULL:
            return Outcome::Full;
        case SQLITE_IOERR: {
            // The system's reason under an I/O error tells a refusal or a full disk from a fault.
            const int err = mDb ? sqlite3_system_errno(mDb) : 0;
            // A used-up quota counts as a full disk: in both cases Save keeps the changes pending
            // and can succeed once there is room.
            if (err == ENOSPC || err == EDQUOT) return Outcome::Full;
            if (err == EACCES || err == EPERM || err == EROFS) return Outcome::NoAccess;
            return Outcome::Failed;
        }
        default:
            return Outcome::Failed;
    }
}

SettingsStore::Outcome SettingsStore::OpenFile(bool readOnly) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite usually hands out a connection even when the open fails. It holds the error text and
    // must be closed like any other.
    int rc = sqlite3_open_v2(mPath.string().c_str(), &mDb, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(mDb, 1);
        sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
        // Rollback journal with full sync: a Save either lands whole or not at all, even if the
        // process dies halfway through it. Neither setting writes to the file.
        rc = sqlite3_exec(mDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(mDb, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) return Outcome::Ok;
    // Taken before CloseFile, since the text belongs to the connection. Without a connection the
    // code itself gives a general text.
    mLastError = mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc);
    // Also has to come before CloseFile, because for an I/O error Classify asks the connection for
    // the system's error number.
    const Outcome outcome = Classify(rc);
    // A locked file keeps its connection, to be read (and its journal mode set) later.
    if (outcome != Outcome::Busy || !mDb) CloseFile();
    return outcome;
}

// Drops the connection without saving; Close is the one that saves first. Clearing mDb makes a
// second call do nothing.
void SettingsStore::CloseFile() {
    if (!mDb) return;
    sqlite3_close(mDb);
    mDb = nullptr;
}

// Checks the file, looks for the table, collects the rows and only then merges them into mValues.
// Each failure returns before the merge, so memory keeps what it had.
SettingsStore::Outcome SettingsStore::Load() {
    auto failed = [this](int rc) {
        mLastError = sqlite3_errmsg(mDb);
        return Classify(rc);
    };
    {
        // A sound database answers with the single row "ok"; otherwise the first row describes a
        // problem. quick_check leaves out the comparison of indexes with their tables, which makes
        // it faster than integrity_check.
        Statement check(mDb, "PRAGMA quick_check");
        // Statement keeps only whether preparing worked, so the code comes from the connection.
        if (!check.Ok()) return failed(sqlite3_extended_errcode(mDb));
        const int rc = sqlite3_step(*check);
        if (rc != SQLITE_ROW) return failed(rc);
        const unsigned char* verdict = sqlite3_column_text(*check, 0);
        const std::string_view text = verdict ? reinterpret_cast<const char*>(verdict) : "no verdict";
        if (text != "ok") {
            // The text belongs to the statement and ends with it, so the message is built as a
            // copy.
            mLastError = std::string("integrity check: ") + std::string(text);
            return Outcome::Corrupt;
        }
    }
    // A new file has no table yet: the first Save makes it.
    {
        Statement table(mDb, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
        if (!table.Ok()) return failed(sqlite3_extended_errcode(mDb));
        const int rc = sqlite3_step(*table);
        if (rc == SQLITE_DONE) return Outcome::Ok;
        if (rc != SQLITE_ROW) return failed(rc);
    }
    // Read whole before anything is taken, so a read cut short changes nothing in memory.
    std::vector<std::pair<std::string, Value>> rows;
    Statement q(mDb, "SELECT key, type, value FROM settings");
    if (!q.Ok()) return failed(sqlite3_extended_errcode(mDb));
    int rc;
    while ((rc = sqlite3_step(*q)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(*q, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k));
        switch (sqlite3_column_int(*q, 1)) {
            case kTypeInt: {
                // A number beyond int reads as the nearest int, never wrapped into a plausible one:
                // the records' range checks then see it for what it is.
                const sqlite3_int64 v = sqlite3_column_int64(*q, 2);
                // For example, 3000000000 reads as 2147483647.
                rows.emplace_back(std::move(key),
                                  static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX)));
                break;
            }
            case kTypeFloat:
                // Commit widened the float to double without loss, so narrowing a finite value
                // gives the same float back.
                rows.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(*q, 2)));
                break;
            case kTypeText: {
                const unsigned char* v = sqlite3_column_text(*q, 2);
                rows.emplace_back(std::move(key), Text(v ? reinterpret_cast<const char*>(v) : ""));
                break;
            }
            default:
                // The row stays in the file, because a later Save touches just the keys that
                // changed, unless DeleteAll empties the table.
                Log::Warning("settings store: key '{}' has an unknown type and was skipped", key);
                break;
        }
    }
    // The loop also ends on an error, and then the rows gathered so far are dropped with the
    // vector.
    if (rc != SQLITE_DONE) return failed(rc);
    // The file's values win: a session that could not read the file at start has played from
    // defaults, and writing those over the saved ones would take progress back.
    for (auto& [name, value] : rows) {
        const std::string_view key = name;
        auto it = mValues.find(key);
        if (it != mValues.end()) {
            it->second = std::move(value);
        } else {
            mValues.emplace(std::pmr::string(key, &mPool), std::move(value));
        }
        // A change made before the file could be read gives way to the stored value. If "a" and
        // "b" were set and the file holds only "a", then "a" becomes Clean, mPending goes from 2
        // to 1, and "b" is still written.
        auto d = mDirty.find(key);
        if (d != mDirty.end() && d->second != Change::Clean) {
            d->second = Change::Clean;
            --mPending;
        }
    }
    return Outcome::Ok;
}

void SettingsStore::MoveAside(std::string_view why) {
    const std::string reason(why);  // may point into the connection closed below
    // The connection goes first, so that the file is no longer open here when it is renamed or
    // removed.
    CloseFile();
    std::error_code ec;
    if (!std::filesystem::exists(mPath, ec)) return;
    DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    std::filesystem::path aside = mPath;
    aside += std::string(".corrupt-") + stamp;
    // A second file moved aside within the same second finds its name taken and gets "-1", the
    // next "-2", so an earlier copy is not overwritten.
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = mPath;
        aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(mPath, aside, ec);
    std::filesystem::path journal = mPath;
    // SQLite finds a rollback journal by the database's name. One left behind could be played back
    // into the new file that takes this name.
    journal += "-journal";
    std::error_code ignored;
    std::filesystem::remove(journal, ignored);
    if (ec) {
        Log::Warning(
            "settings store '{}' is unreadable ({}) and could not be moved aside ({}); starting with "
            "defaults",
            mPath.string(), reason, ec.message());
        // Without this the next open would meet the same damaged file again.
        std::filesystem::remove(mPath, ignored);
    } else {
        Log::Warning("settings store '{}' is unreadable ({}); moved it to '{}' and starting with defaults",
                     mPath.string(), reason, aside.string());
    }
}

void SettingsStore::Close() {
    if (!mDb) return;
    // Needs the connection, so it comes before CloseFile. The values stay in memory and can still
    // be read after closing.
    if (HasUnsavedChanges()) Save();
    CloseFile();
}

void SettingsStore::SayOnce(Health kind, std::string_view why) {
    // One bit for each kind: an enumerator of value 3 uses 1 << 3 = 8, so a byte has room for
    // values 0 to 7. Open and a successful Save clear the bits, after which a kind can be reported
    // again.
    const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
    if (mSaid & bit) return;
    mSaid |= bit;
    const std::string file = mPath.string();
    switch (kind) {
        case Health::Ok:
            break;
        case Health::Busy:
            Log::Warning(
                "settings store '{}' is locked by another program; the game goes on with what it has "
                "and tries again at the next save",
                file);
            break;
        case Health::ReadOnly:
            Log::Warning(
                "settings store '{}' cannot be written ({}); the game goes on with what it holds, "
                "but new progress is not saved",
                file, why);
            break;
        case Health::Unreadable:
            Log::Error(
                "settings store '{}' cannot be read ({}); the file is left as it is, the game starts "
                "from defaults and saves nothing",
                file, why);
            break;
        case Health::Full:
            Log::Error(
                "settings store '{}': the disk is full ({}); progress is kept and saved once there is room",
                file, why);
            break;
        case Health::NoFile:
            if (file.empty()) {
                Log::Error("settings store has no file; changes are kept in memory only");
            } else {
                Log::Error("settings store '{}' cannot be created ({}); progress is kept in memory only",
                           file, why);
            }
            break;
    }
}

// A value of another type is not converted: a key holding the float 2.0 gives the fallback here.
int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

// Returns a copy of its own, which stays valid when the key is later changed or deleted.
std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return std::string(fallback);
    const std::pmr::string* v = std::get_if<std::pmr::string>(&it->second);
    return std::string(v ? std::string_view(*v) : fallback);
}

void SettingsStore::Set(std::string_view key, Value v) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        // Variants compare the type first, so the int 1 and the float 1.0 differ and the key is
        // written again with its new type. An equal value leaves nothing to save.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        mValues.emplace(key, std::move(v));
    }
    Mark(key, Change::Written);
}

// Keeps mPending equal to the number of entries that are not Clean. A key set and then deleted
// before a save counts once, and its last change decides what Commit does.
void SettingsStore::Mark(std::string_view key, Change change) {
    auto d = mDirty.find(key);
    if (d == mDirty.end()) {
        mDirty.emplace(key, change);
        ++mPending;
        return;
    }
    if (d->second == Change::Clean) ++mPending;
    d->second = change;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = mValues.find(key);
    // A key that is absent or holds a number leaves old null and goes through Set, which replaces
    // the type as well.
    if (std::pmr::string* old = it != mValues.end() ? std::get_if<std::pmr::string>(&it->second) : nullptr) {
        if (*old == value) return;
        old->assign(value);  // in the text's own room when it fits
        Mark(key, Change::Written);
        return;
    }
    Set(key, Text(value));
}

SettingsStore::Value SettingsStore::Text(std::string_view text) {
    // Built in place so that the text uses mPool from the start. A move keeps that pool, whereas a
    // copied pmr string would take the default resource.
    return Value(std::in_place_type<std::pmr::string>, text, &mPool);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return mValues.find(key) != mValues.end();
}

SettingsStore::ValueType SettingsStore::TypeOf(std::string_view key) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return ValueType::None;
    if (std::holds_alternative<int>(it->second)) return ValueType::Int;
    if (std::holds_alternative<float>(it->second)) return ValueType::Float;
    return ValueType::Text;
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = mValues.find(key);
    if (it == mValues.end()) return;
    mValues.erase(it);
    // Erasing the value from memory is not enough: the row would return at the next Open, so the
    // deletion is recorded for Commit. A key that was absent leaves no mark.
    Mark(key, Change::Deleted);
}

// Single marks are no longer needed, as Commit empties the table first. Keys set after this call
// are marked anew and written after the wipe.
void SettingsStore::DeleteAll() {
    mValues.clear();
    mDirty.clear();
    mPending = 0;
    mClearAll = true;
}

// Returns true when nothing is left to write. On failure the changes stay in mDirty, so a later
// call can write them.
bool SettingsStore::Save() {
    if (!HasUnsavedChanges()) return true;
    // A file that could not be made (a full disk refuses even an empty one) is tried again, as long
    // as there is still none: a new file has nothing to lose.
    std::error_code ec;
    if (!mDb && mHealth == Health::NoFile && !mPath.empty() && !std::filesystem::exists(mPath, ec) &&
        OpenFile(false) == Outcome::Ok) {
        // The file is new, so there are no saved values to read first.
        mLoaded = true;
        mHealth = Health::Ok;
    }
    if (!mDb || mHealth == Health::Unreadable || mHealth == Health::NoFile) {
        // After Close the health can still be Ok although no connection is open, so that case is
        // reported as NoFile.
        SayOnce(mHealth == Health::Ok ? Health::NoFile : mHealth, "no file open");
        return false;
    }
    if (!mLoaded) {
        // Locked at start: the saved values are read first, so nothing older is written over them.
        const Outcome outcome = Load();
        if (outcome != Outcome::Ok) {
            // mLoaded stays false, so nothing is written and the next Save tries the read again.
            SayOnce(outcome == Outcome::Busy ? Health::Busy : Health::Unreadable, mLastError);
            return false;
        }
        mLoaded = true;
        mHealth = Health::Ok;
        // OpenFile stops at the first setting that fails, so on a locked file this one may not
        // have been made yet.
        sqlite3_exec(mDb, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        Log::Info("settings store '{}' could be read after all; its saved values are in use", mPath.string());
        // The merge in Load may have cancelled all pending changes.
        if (!HasUnsavedChanges()) return true;
    }
    // A file that Open could only read ends here: its health, ReadOnly, does not stop Save
    // earlier.
    if (sqlite3_db_readonly(mDb, "main") == 1) {
        SayOnce(Health::ReadOnly, "opened read-only");
        return false;
    }
    int rc = SQLITE_OK;
    // At most three commits with pauses of 20 and 60 ms. If each BEGIN IMMEDIATE waits its full
    // 100 ms for the lock, that makes about 380 ms.
    for (std::size_t attempt = 0;; ++attempt) {
        rc = Commit();
        if (rc == SQLITE_OK || Classify(rc) != Outcome::Busy || attempt == kSaveBackoffMs.size()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSaveBackoffMs[attempt]));
    }
    if (rc == SQLITE_OK) {
        // The entries stay in the map as Clean, and Mark counts them again when their keys next
        // change.
        for (auto& entry : mDirty) entry.second = Change::Clean;
        mPending = 0;
        mClearAll = false;
        if (mHealth != Health::Ok) Log::Info("settings store '{}' saves again", mPath.string());
        mHealth = Health::Ok;
        mSaid = 0;
        return true;
    }
    // Busy, Full and ReadOnly do not stop the next Save from trying, and its success sets the
    // health back to Ok.
    switch (Classify(rc)) {
        case Outcome::Busy:
            mHealth = Health::Busy;
            break;
        case Outcome::Full:
            mHealth = Health::Full;
            break;
        case Outcome::NoAccess:
            mHealth = Health::ReadOnly;
            break;
        case Outcome::Ok:
        case Outcome::Corrupt:
        case Outcome::Failed:
            // A fault of its own kind: logged every time, the changes stay pending.
            Log::Error("settings store '{}': save failed ({})", mPath.string(), mLastError);
            return false;
    }
    SayOnce(mHealth, mLastError);
    return false;
}

int SettingsStore::Commit() {
    auto fail = [this](int rc) {
        // Taken before the rollback, which would replace the message. SQLite ends the transaction
        // itself on some errors, so ROLLBACK runs only while one is open; left open, it would make
        // the next BEGIN fail.
        mLastError = sqlite3_errmsg(mDb);
        if (sqlite3_get_autocommit(mDb) == 0) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc;
    };
    // Takes the write lock at once, so another writer shows up here and not halfway through the
    // rows.
    int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Inside the transaction, so a new file gets its table and first rows together. The value
    // column has no declared type, so SQLite keeps numbers and text as they are bound.
    rc = sqlite3_exec(mDb,
                      "CREATE TABLE IF NOT EXISTS settings ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Must come before the inserts, or it would remove the rows just written.
    if (mClearAll) {
        rc = sqlite3_exec(mDb, "DELETE FROM settings", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    {
        // One statement serves both new and existing keys, and it updates the type too, as a key
        // may change from number to text.
        Statement put(mDb,
                      "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        if (!put.Ok()) return fail(sqlite3_extended_errcode(mDb));
        Statement del(mDb, "DELETE FROM settings WHERE key = ?1");
        if (!del.Ok()) return fail(sqlite3_extended_errcode(mDb));
        for (const auto& [key, change] : mDirty) {
            if (change == Change::Clean) continue;
            const bool written = change == Change::Written;
            sqlite3_stmt* s = written ? *put : *del;
            // A statement that has been stepped refuses new bindings until it is reset. Clearing
            // then removes the values of the row before.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (written) {
                // A Written key has a value in mValues: DeleteKey turns the mark into Deleted, and
                // DeleteAll drops the marks.
                const Value& v = mValues.at(key);
                if (const int* i = std::get_if<int>(&v)) {
                    sqlite3_bind_int(s, 2, kTypeInt);
                    sqlite3_bind_int64(s, 3, *i);
                } else if (const float* f = std::get_if<float>(&v)) {
                    sqlite3_bind_int(s, 2, kTypeFloat);
                    sqlite3_bind_double(s, 3, *f);
                } else {
                    const std::pmr::string& t = std::get<std::pmr::string>(v);
                    sqlite3_bind_int(s, 2, kTypeText);
                    sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
                }
            }
            rc = sqlite3_step(s);
            if (rc != SQLITE_DONE) return fail(rc);
        }
    }
    // Can still be busy while another program reads. The changes are then rolled back, and Save
    // repeats the whole transaction from mDirty.
    rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return SQLITE_OK;
}

}  // namespace engine
