// SettingsStore: the key-value store that keeps the player's progress and settings.
//
// Values (int, float or text) live in memory; reads and writes never touch the disk. Save() writes
// every change since the last Save in one SQLite transaction, so a process killed at any moment
// keeps everything saved before and loses at most what came after. A missing file starts empty; a
// corrupt or unreadable one is moved aside (the warning names its new path) and the game goes on
// with defaults. Keys and values are always bound as SQL parameters.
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

    // Opens (or creates) the store file and loads it. Returns false only when no file can be used
    // at all; the store then works in memory and says so once.
    bool Open(const std::filesystem::path& file);
    // Saves, then closes the file; values stay readable in memory.
    void Close();
    [[nodiscard]] bool IsOpen() const { return mDb != nullptr; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return mPath; }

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

    bool OpenFile();
    bool Load();
    void MoveAside(std::string_view reason);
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
    bool mWarnedNoFile = false;
};

}  // namespace engine
