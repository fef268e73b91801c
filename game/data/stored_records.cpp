/*
 * Reads and writes the settings store through a fixed table of rows, so that a value with a row is
 * checked on the way in and on the way out. Each typed getter and setter first looks its key up
 * with Find. Getters test the stored type, then the range, and send a bad value to Reject, which
 * warns once per key and hands back the fallback without touching the store. Setters clamp or cut
 * the value and pass it on, leaving any flush to the caller. The only state kept here is the list
 * of keys already warned about; the values live in the store.
 */
#include "game/data/stored_records.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/log.h"
#include "engine/store/settings_store.h"

namespace game {
namespace {

using Kind = StoredRange::Kind;

// A switch is on only when it holds exactly 1 and off for any other number, so every int is valid
// and only a value of the wrong type falls back to the default.
constexpr StoredRange Flag(std::string_view key, int defaultValue = 0, bool numbered = false) {
    // The row keeps its numbers as doubles, which hold every 32-bit int exactly, so one row type
    // serves ints, floats and text lengths.
    return {key, Kind::Int, numbered, static_cast<double>(defaultValue), INT_MIN, INT_MAX};
}
// The upper end is 1,000,000,000, so two full counters add up to 2,000,000,000 and still fit in an
// int (2,147,483,647).
constexpr StoredRange Count(std::string_view key, int min = 0) {
    return {key, Kind::Int, false, 0.0, static_cast<double>(min), StoredRecords::kMaxCount};
}
// The default is not checked against min and max, so a new row must name one that lies inside its
// own range.
constexpr StoredRange Int(std::string_view key, int defaultValue, int min, int max) {
    return {key,
            Kind::Int,
            false,
            static_cast<double>(defaultValue),
            static_cast<double>(min),
            static_cast<double>(max)};
}
// min and max bound the length here. The default number is unused, because GetString falls back to
// an empty string.
constexpr StoredRange Text(std::string_view key) {
    return {key, Kind::Text, false, 0.0, 0.0, StoredRecords::kMaxTextLength};
}

// The one list of what the game stores. The owners keep the key texts as their own constants; a
// test checks that each of those has its row here.
constexpr std::array kRanges{
    // Settings and per-challenge results.
    Flag("UnDeath"),
    Flag("MusicOn", 1),
    Flag("ShakeOn", 1),
    Flag("SoundOn", 1),
    Flag("ChallengeLevel", 0, true),
    Count("BestScore"),
    Count("NumberOfGame"),
    // Play statistics.
    Count("TotalNumberOfGame"),
    Count("NumberOfGameFromLastChallenge"),
    Count("NumberOfNormalGame"),
    Count("CurrentNumberOfRateIndex"),
    StoredRange{"TotalGamePlayTime", Kind::Float, false, 0.0, 0.0, StoredRecords::kMaxPlaySeconds},
    Flag("IsAlreadyRate"),
    Count("LoginDays"),
    Text("LastLoginTime"),
    Count("GamePoint"),
    Count("GamePointConsume"),
    // Level mode.
    Int("Level_CurrentLevel", 1, 1, StoredRecords::kMaxLevel),
    Count("Level_GameScore"),
    Count("Level_SnakeScore"),
    Int("Level_SnakeLength", 10, 0, StoredRecords::kMaxChainLength),
    Count("Level_AwardBlockCount"),
    Count("Level_BestScore"),
    Flag("FirstPlay_Level"),
    Flag("IsFirstPlayLevelMode"),
    Flag("FirstWin_Level", 0, true),
    // Challenge mode.
    Count("FinishChallengeCount"),
    // Game controller, scenes and loading.
    Count("TotalReviveCount"),
    Flag("IsFisrtLoginIn"),
    Count("NumberOfGameCount_"),
    Flag("FirstPlay_Endless"),
    Int("CurrentSceneID", 0, 0, 1000),
    Int("FakeLoadingTarget", 80, 0, 100),
    Flag("HasGuideAwardBlock_key"),
    Flag("HasFlurryPhoneQuality"),
    // Skins.
    Int("CurrentSkinID", 0, 0, 1'000'000),
    Flag("SkinLock_", 0, true),
    Flag("SkinUnLockButNotUse_", 0, true),
    Flag("SkinNeedNotice_", 0, true),
    Flag("SkinNotUse_", 0, true),
    // Daily bonus: -1 before the first one.
    StoredRange{"BonusCount", Kind::Int, false, -1.0, -1.0, StoredRecords::kMaxCount},
    StoredRange{"BonusTime", Kind::Text, false, 0.0, 0.0, StoredRecords::kMaxTextLength},
};

engine::SettingsStore& Store() {
    return engine::SettingsStore::Main();
}

// Accepts an optional minus and then at least one digit: "12" and "-3" pass, while "", "-" and
// "1a" do not.
bool IsNumberedSuffix(std::string_view rest) {
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    return !rest.empty() &&
           std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keys already warned about, by hash: a bad value read every frame is reported once. A fixed table,
// so a warning costs no allocation beyond its own text; past its size further keys go unreported.
struct Warned {
    // Only the first count entries are in use; the zeros after them are never searched.
    std::array<std::uint64_t, 128> hashes{};
    std::size_t count = 0;

    static std::uint64_t Hash(std::string_view key) {
        // Mixes in one byte at a time. The product wraps around, which is well defined for
        // unsigned numbers, and the cast keeps characters above 127 from being sign-extended.
        std::uint64_t h = 1469598103934665603ull;
        for (char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    // True only the first time a key is seen, and it records the key in the same step. Keys are
    // compared by hash alone, so two keys with equal hashes would share one warning.
    bool First(std::string_view key) {
        const std::uint64_t h = Hash(key);
        const auto end = hashes.begin() + static_cast<std::ptrdiff_t>(count);
        if (std::find(hashes.begin(), end, h) != end || count == hashes.size()) return false;
        hashes[count++] = h;
        return true;
    }
};
// Built on first use and kept until the program ends, so the getters share one list.
Warned& WarnedKeys() {
    static Warned warned;
    return warned;
}

std::string Limits(const StoredRange& r) {
    if (r.kind == Kind::Text) return fmt::format("a text of at most {} characters", r.max);
    return fmt::format("{} to {}", r.min, r.max);
}

// The stored value as the warning shows it.
std::string Shown(std::string_view key) {
    // Reads by the type the store reports, not by the row's kind, since the two differ when the
    // type is what was wrong.
    switch (Store().TypeOf(key)) {
        case engine::SettingsStore::ValueType::Int:
            return std::to_string(Store().GetInt(key));
        case engine::SettingsStore::ValueType::Float:
            return fmt::format("{}", Store().GetFloat(key));
        case engine::SettingsStore::ValueType::Text: {
            std::string text = Store().GetString(key);
            // Keeps the log line short: a text of 50 characters shows as its first 40 plus three
            // dots.
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return fmt::format("text '{}'", text);
        }
        case engine::SettingsStore::ValueType::None:
            break;
    }
    return "nothing";
}

// The common exit for bad values. The fallback comes back on every call; the work of formatting
// the value and its limits is done only for the one warning.
template <class T>
T Reject(std::string_view key, const StoredRange& r, T fallback, std::string_view why) {
    if (WarnedKeys().First(key)) {
        engine::Log::Warning("stored record '{}' holds {}, {} (valid: {}); using {}", key, Shown(key), why,
                             Limits(r), fallback);
    }
    return fallback;
}

// Worded to follow the value in Reject's message, as in "holds 2.5, not a whole number".
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "not a whole number";
        case Kind::Float:
            return "not a number";
        case Kind::Text:
            return "not a text";
    }
    return "of the wrong type";
}

engine::SettingsStore::ValueType StoreType(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return engine::SettingsStore::ValueType::Int;
        case Kind::Float:
            return engine::SettingsStore::ValueType::Float;
        case Kind::Text:
            break;
    }
    return engine::SettingsStore::ValueType::Text;
}

// Whether the key holds a value of another type than its row's; missing tells an absent key.
bool WrongType(std::string_view key, const StoredRange& r, bool& missing) {
    // missing is set on every call, also when the result is false, so callers can test it right
    // afterwards. An absent key is not a wrong type and therefore causes no warning.
    const auto type = Store().TypeOf(key);
    missing = type == engine::SettingsStore::ValueType::None;
    return !missing && type != StoreType(r.kind);
}

}  // namespace

std::span<const StoredRange> StoredRecords::Ranges() {
    return kRanges;
}

// Exact rows are tried before prefixes, so a full key wins over a numbered row. "SkinLock_12"
// finds the row "SkinLock_" through its suffix "12", while the bare "SkinLock_" finds nothing
// because a numbered row needs an ID. The pointer refers to the constant table and stays valid for
// the whole run.
const StoredRange* StoredRecords::Find(std::string_view key) {
    for (const StoredRange& r : kRanges) {
        if (!r.numbered && r.key == key) return &r;
    }
    for (const StoredRange& r : kRanges) {
        if (r.numbered && key.size() > r.key.size() && key.substr(0, r.key.size()) == r.key &&
            IsNumberedSuffix(key.substr(r.key.size()))) {
            return &r;
        }
    }
    return nullptr;
}

int StoredRecords::GetInt(std::string_view key) {
    const StoredRange* r = Find(key);
    return GetInt(key, r ? static_cast<int>(r->defaultValue) : 0);
}

// The type is tested before the value is read, and a missing key returns the fallback silently.
// The fallback itself is not held to the row's range. A key with no row skips all checks.
int StoredRecords::GetInt(std::string_view key, int fallback) {
    const StoredRange* r = Find(key);
    if (!r) return Store().GetInt(key, fallback);
    bool missing = false;
    if (WrongType(key, *r, missing)) return Reject(key, *r, fallback, KindName(r->kind));
    if (missing) return fallback;
    const int v = Store().GetInt(key, fallback);
    // Both ends are valid: a level of 1 or 1,000,000 is kept, 0 is rejected.
    if (v < r->min || v > r->max) return Reject(key, *r, fallback, "out of range");
    return v;
}

float StoredRecords::GetFloat(std::string_view key) {
    const StoredRange* r = Find(key);
    const float fallback = r ? static_cast<float>(r->defaultValue) : 0.0f;
    if (!r) return Store().GetFloat(key, fallback);
    bool missing = false;
    if (WrongType(key, *r, missing)) return Reject(key, *r, fallback, KindName(r->kind));
    if (missing) return fallback;
    const float v = Store().GetFloat(key, fallback);
    // A NaN compares false with both limits and would pass the range test, so finiteness is tested
    // first.
    if (!std::isfinite(v) || v < r->min || v > r->max) return Reject(key, *r, fallback, "out of range");
    return v;
}

std::string StoredRecords::GetString(std::string_view key) {
    const StoredRange* r = Find(key);
    if (!r) return Store().GetString(key);
    bool missing = false;
    if (WrongType(key, *r, missing)) return Reject(key, *r, std::string(), KindName(r->kind));
    std::string v = Store().GetString(key);
    // The length counts char units: 64 is accepted, 65 gives an empty string rather than a
    // shortened text.
    if (static_cast<double>(v.size()) > r->max) return Reject(key, *r, std::string(), "too long");
    return v;
}

// Takes 64 bits so that a caller's sum can arrive before it is narrowed. Clamping comes before the
// cast, so the cast cannot overflow: for "BestScore", 3,000,000,000 is stored as 1,000,000,000 and
// -5 as 0. Without a row the limits are those of int.
void StoredRecords::SetInt(std::string_view key, std::int64_t value) {
    const StoredRange* r = Find(key);
    const double lo = r ? r->min : INT_MIN;
    const double hi = r ? r->max : INT_MAX;
    Store().SetInt(key, static_cast<int>(std::clamp(static_cast<double>(value), lo, hi)));
}

void StoredRecords::SetFloat(std::string_view key, float value) {
    const StoredRange* r = Find(key);
    // Must come before the clamp, which would let a NaN through. An infinity also becomes the
    // default, not the nearest limit.
    if (r && !std::isfinite(value)) value = static_cast<float>(r->defaultValue);
    if (r) value = std::clamp(value, static_cast<float>(r->min), static_cast<float>(r->max));
    Store().SetFloat(key, value);
}

void StoredRecords::SetString(std::string_view key, std::string_view value) {
    const StoredRange* r = Find(key);
    // Unlike a read, which rejects a long text, a write keeps its first 64 char units.
    if (r && static_cast<double>(value.size()) > r->max)
        value = value.substr(0, static_cast<std::size_t>(r->max));
    Store().SetString(key, value);
}

// Starts from the checked value, so a damaged counter restarts from its default. Clamping delta to
// int first keeps the 64-bit sum from overflowing, and SetInt then applies the range: 999,999,999
// plus 5 stores 1,000,000,000.
int StoredRecords::AddInt(std::string_view key, std::int64_t delta) {
    SetInt(key, static_cast<std::int64_t>(GetInt(key)) + std::clamp<std::int64_t>(delta, INT_MIN, INT_MAX));
    return Store().GetInt(key);
}

// b is narrowed to the int range before the addition, so even the largest 64-bit b cannot overflow
// the sum. INT_MAX plus 1 stays INT_MAX.
int StoredRecords::SaturatingAdd(int a, std::int64_t b) {
    return static_cast<int>(std::clamp<std::int64_t>(
        static_cast<std::int64_t>(a) + std::clamp<std::int64_t>(b, INT_MIN, INT_MAX), INT_MIN, INT_MAX));
}

void StoredRecords::ResetWarnings() {
    WarnedKeys() = Warned{};
}

}  // namespace game
