// StoredRecords: every value the game keeps in the settings store, with the values it may hold.
//
// The store gives back whatever the file holds, and the file is outside the game's control (a
// hand edit, another build, a damaged disk). So each key has one row here: its type, its default
// and its valid range (for a text, the range of its length). A read of a value out of range or of
// the wrong type returns the default and logs one warning naming the key and the value; the stored
// value stays in the file until the game writes the key again. Writes are clamped into the range,
// and AddInt saturates, so no counter, score or level can step past what the game can hold. A
// switch (0 or 1) accepts any int, since it reads as on only when it holds exactly 1.
//
// A numbered key (the per-challenge, per-level and per-skin flags) is a prefix followed by a
// decimal ID; its row names the prefix. Reading a key with no row is a programming mistake: it
// asserts, and in a release build reads the store unchecked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace game {

struct StoredRange {
    enum class Kind : std::uint8_t { Int, Float, Text };

    std::string_view key;  // the store key, or the prefix of a numbered key
    Kind kind = Kind::Int;
    bool numbered = false;  // key is a prefix followed by a decimal ID
    double defaultValue = 0.0;
    double min = 0.0;  // for a text: its length
    double max = 0.0;
};

class StoredRecords {
  public:
    // What the game can really hold: far past what play reaches, and small enough that arithmetic
    // on two of them stays inside a 32-bit int.
    static constexpr int kMaxLevel = 1'000'000;
    // The longest chain a stored record may carry into a run: building it is one body per unit at
    // the main menu, so this bounds that work too.
    static constexpr int kMaxChainLength = 9'999;
    // Counters, scores and point balances.
    static constexpr int kMaxCount = 1'000'000'000;
    static constexpr float kMaxPlaySeconds = 1.0e9f;  // about 31 years
    static constexpr int kMaxTextLength = 64;

    // Every row, for tools and tests.
    [[nodiscard]] static std::span<const StoredRange> Ranges();
    // The row of key (exact, or a numbered prefix followed by digits); null when it has none.
    [[nodiscard]] static const StoredRange* Find(std::string_view key);

    // The stored int, or the row's default (or the caller's, where the default is worked out at
    // run time) when it is missing, out of range or not an int.
    [[nodiscard]] static int GetInt(std::string_view key);
    [[nodiscard]] static int GetInt(std::string_view key, int fallback);
    // GetInt(key) == 1: how every stored switch reads.
    [[nodiscard]] static bool GetFlag(std::string_view key) { return GetInt(key) == 1; }
    [[nodiscard]] static float GetFloat(std::string_view key);
    [[nodiscard]] static std::string GetString(std::string_view key);

    // Stores value clamped into the key's range.
    static void SetInt(std::string_view key, std::int64_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Stores the key's value plus delta, saturated at the range's ends; returns what was stored.
    static int AddInt(std::string_view key, std::int64_t delta);

    // a + b, saturated at the ends of int: for sums of a stored value and a table or run value.
    [[nodiscard]] static int SaturatingAdd(int a, std::int64_t b);

    // Forgets which keys have been warned about; tests use it between cases.
    static void ResetWarnings();
};

}  // namespace game
