// SettingsStore: the key-value store that keeps the player's progress and settings.
//
// Values (int, float or text) live in memory; reads and writes never touch the disk. Save() writes
// every change since the last Save in one SQLite transaction, so a process killed at any moment
// keeps everything saved before and loses at most what came after. A missing file starts empty.
// Only a file SQLite finds is not a database, or that fails its integrity check, is moved aside
// (the warning names its new path) and the game goes on with defaults. Anything else keeps the
// file as it is: a file another program holds locked is retried with back-off and then at every
// Save (its values are read then, and win over what this session wrote from defaults); a file that
// cannot be written is read as far as it can be, and a file that cannot be read at all is never
// written; a full disk keeps the changes pending until a Save finds room. Each of these is said
// once, in plain words. Keys and values are always bound as SQL parameters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class SettingsStore {
  public:
    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store the game uses; opened by the application at start-up.
    [[nodiscard]] static SettingsStore& Main();

    // How the file can be used.
    enum class Health : std::uint8_t {
        Ok,          // read and writable
        Busy,        // another program held it locked: not read yet, retried at every Save
        ReadOnly,    // read, but this session's changes cannot be written
        Unreadable,  // could not be read: kept as it is and never written
        Full,        // the disk refused the last write for lack of room: retried at every Save
        NoFile,      // no file could be opened or created at all
    };

    // Opens (or creates) the store file and loads it. Returns false only when no file can be used
    // at all; the store then works in memory and says so once.
    bool Open(const std::filesystem::path& file);
    // Saves, then closes the file; values stay readable in memory.
    void Close();
    [[nodiscard]] bool IsOpen() const { return mDb != nullptr; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return mPath; }
    [[nodiscard]] Health GetHealth() const { return mHealth; }

    // A value of another type under the key reads as the default.
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // What the key holds, so a reader can tell a value of the wrong type from a missing one.
    enum class ValueType : std::uint8_t { None, Int, Float, Text };
    [[nodiscard]] ValueType TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last Save. False (and an error logged) if the disk refused;
    // the changes stay pending for the next try.
    bool Save();
    [[nodiscard]] bool HasUnsavedChanges() const { return mClearAll || mPending > 0; }
    [[nodiscard]] std::size_t Size() const { return mValues.size(); }

  private:
    // Texts live in the store's pool like the keys.
    using Value = std::variant<int, float, std::pmr::string>;

    // What an attempt to open or load found.
    enum class Outcome : std::uint8_t { Ok, Busy, Corrupt, NoAccess, Full, Failed };
    Outcome OpenFile(bool readOnly);
    Outcome Load();
    Outcome OpenAndLoad(bool readOnly);
    void CloseFile();
    [[nodiscard]] Outcome Classify(int rc) const;
    void MoveAside(std::string_view reason);
    // One save transaction; the SQLite result code.
    int Commit();
    // Logs a save failure once for each kind until a save goes through.
    void SayOnce(Health kind, std::string_view what);
    void Set(std::string_view key, Value v);
    [[nodiscard]] Value Text(std::string_view text);

    sqlite3* mDb = nullptr;
    std::filesystem::path mPath;
    // Entries and key texts come from a pool fed by an arena inside the store, so a key first
    // written during play (a level's records at its end) costs no heap allocation.
    std::array<std::byte, 16 * 1024> mArenaBytes{};
    std::pmr::monotonic_buffer_resource mArena{mArenaBytes.data(), mArenaBytes.size()};
    std::pmr::unsynchronized_pool_resource mPool{&mArena};
    std::pmr::map<std::pmr::string, Value, std::less<>> mValues{&mPool};
    // Keys touched since the file was opened; a saved key stays, marked clean, so that writing it
    // again (every run writes the same few keys) costs no new entry.
    enum class Change : std::uint8_t { Clean, Written, Deleted };
    void Mark(std::string_view key, Change change);
    std::pmr::map<std::pmr::string, Change, std::less<>> mDirty{&mPool};
    std::size_t mPending = 0;  // entries of mDirty that are not clean
    bool mClearAll = false;
    bool mLoaded = false;  // the file's values are in memory, so writing to it loses nothing
    Health mHealth = Health::NoFile;
    std::string mLastError;  // SQLite's words for the last failure
    std::uint8_t mSaid = 0;  // one bit for each Health already reported
};

}  // namespace engine
