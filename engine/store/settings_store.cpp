#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>

#include "engine/scene/clock.h"
#include "engine/scene/log.h"

namespace engine {
namespace {

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { mOk = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    [[nodiscard]] bool Ok() const { return mOk; }
    sqlite3_stmt* operator*() const { return mStmt; }

private:
    sqlite3_stmt* mStmt = nullptr;
    bool mOk = false;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

SettingsStore& SettingsStore::Main() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const std::filesystem::path& file) {
    Close();
    mPath = file;
    mValues.clear();
    mDirty.clear();
    mPending = 0;
    mClearAll = false;
    std::error_code ec;
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
    if (OpenFile() && Load()) return true;
    MoveAside(mDb ? sqlite3_errmsg(mDb) : "cannot open");
    mValues.clear();
    if (OpenFile() && Load()) return true;
    if (mDb) {
        sqlite3_close(mDb);
        mDb = nullptr;
    }
    Log::Error("settings store '{}' cannot be used; progress is kept in memory only", mPath.string());
    return false;
}

bool SettingsStore::OpenFile() {
    if (sqlite3_open_v2(mPath.string().c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(mDb, 2000);
    // Rollback journal with full sync: a Save either lands whole or not at all, even if the
    // process dies halfway through it.
    return Exec(mDb, "PRAGMA journal_mode=DELETE") && Exec(mDb, "PRAGMA synchronous=FULL") &&
           Exec(mDb,
                "CREATE TABLE IF NOT EXISTS settings ("
                "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
}

bool SettingsStore::Load() {
    {
        Statement check(mDb, "PRAGMA quick_check");
        if (!check.Ok() || sqlite3_step(*check) != SQLITE_ROW) return false;
        const unsigned char* verdict = sqlite3_column_text(*check, 0);
        if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") return false;
    }
    Statement q(mDb, "SELECT key, type, value FROM settings");
    if (!q.Ok()) return false;
    int rc;
    while ((rc = sqlite3_step(*q)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(*q, 0);
        if (!k) continue;
        const std::pmr::string key(reinterpret_cast<const char*>(k), &mPool);
        switch (sqlite3_column_int(*q, 1)) {
            case kTypeInt: {
                // A number beyond int reads as the nearest int, never wrapped into a plausible one:
                // the records' range checks then see it for what it is.
                const sqlite3_int64 v = sqlite3_column_int64(*q, 2);
                mValues[key] = static_cast<int>(std::clamp<sqlite3_int64>(v, INT_MIN, INT_MAX));
                break;
            }
            case kTypeFloat: mValues[key] = static_cast<float>(sqlite3_column_double(*q, 2)); break;
            case kTypeText: {
                const unsigned char* v = sqlite3_column_text(*q, 2);
                mValues[key] = Text(v ? reinterpret_cast<const char*>(v) : "");
                break;
            }
            default: Log::Warning("settings store: key '{}' has an unknown type and was skipped", std::string_view(key)); break;
        }
    }
    return rc == SQLITE_DONE;
}

void SettingsStore::MoveAside(std::string_view why) {
    const std::string reason(why);  // may point into the connection closed below
    if (mDb) {
        sqlite3_close(mDb);
        mDb = nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::exists(mPath, ec)) return;
    DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    std::filesystem::path aside = mPath;
    aside += std::string(".corrupt-") + stamp;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = mPath;
        aside += std::string(".corrupt-") + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(mPath, aside, ec);
    std::filesystem::path journal = mPath;
    journal += "-journal";
    std::error_code ignored;
    std::filesystem::remove(journal, ignored);
    if (ec) {
        Log::Warning("settings store '{}' is unreadable ({}) and could not be moved aside ({}); starting with defaults",
                     mPath.string(), reason, ec.message());
        std::filesystem::remove(mPath, ignored);
    } else {
        Log::Warning("settings store '{}' is unreadable ({}); moved it to '{}' and starting with defaults",
                     mPath.string(), reason, aside.string());
    }
}

void SettingsStore::Close() {
    if (!mDb) return;
    if (HasUnsavedChanges()) Save();
    sqlite3_close(mDb);
    mDb = nullptr;
}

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

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return std::string(fallback);
    const std::pmr::string* v = std::get_if<std::pmr::string>(&it->second);
    return std::string(v ? std::string_view(*v) : fallback);
}

void SettingsStore::Set(std::string_view key, Value v) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        mValues.emplace(key, std::move(v));
    }
    Mark(key, Change::Written);
}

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

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = mValues.find(key);
    if (std::pmr::string* old = it != mValues.end() ? std::get_if<std::pmr::string>(&it->second) : nullptr) {
        if (*old == value) return;
        old->assign(value);  // in the text's own room when it fits
        Mark(key, Change::Written);
        return;
    }
    Set(key, Text(value));
}

SettingsStore::Value SettingsStore::Text(std::string_view text) {
    return Value(std::in_place_type<std::pmr::string>, text, &mPool);
}

bool SettingsStore::HasKey(std::string_view key) const { return mValues.find(key) != mValues.end(); }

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
    Mark(key, Change::Deleted);
}

void SettingsStore::DeleteAll() {
    mValues.clear();
    mDirty.clear();
    mPending = 0;
    mClearAll = true;
}

bool SettingsStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!mDb) {
        if (!mWarnedNoFile) {
            Log::Error("settings store has no file; changes are kept in memory only");
            mWarnedNoFile = true;
        }
        return false;
    }
    auto fail = [this](const char* what) {
        Log::Error("settings store '{}': save failed while {} ({})", mPath.string(), what, sqlite3_errmsg(mDb));
        Exec(mDb, "ROLLBACK");
        return false;
    };
    if (!Exec(mDb, "BEGIN IMMEDIATE")) return fail("starting the transaction");
    if (mClearAll && !Exec(mDb, "DELETE FROM settings")) return fail("clearing");
    {
        Statement put(mDb, "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
        Statement del(mDb, "DELETE FROM settings WHERE key = ?1");
        if (!put.Ok() || !del.Ok()) return fail("preparing");
        for (const auto& [key, change] : mDirty) {
            if (change == Change::Clean) continue;
            const bool written = change == Change::Written;
            sqlite3_stmt* s = written ? *put : *del;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (written) {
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
            if (sqlite3_step(s) != SQLITE_DONE) return fail("writing");
        }
    }
    if (!Exec(mDb, "COMMIT")) return fail("committing");
    for (auto& entry : mDirty) entry.second = Change::Clean;
    mPending = 0;
    mClearAll = false;
    return true;
}

}  // namespace engine
