/*
 * Turns the game's numbers into analytics texts and passes them to Platform. A Record* helper
 * picks the enumerator, shapes its number into a bucket or capped text, and calls the RecordFlurry
 * overload for that enum. The overload adds the category title and the name looked up in a table,
 * and Keyed hands all three to the bridge. ChallengeRecordFlurry sends a plain event and goes
 * round Keyed. No state is kept between calls, so events leave in the order the helpers make them.
 */
#include "game/host/flurry_manager.h"

#include <array>
#include <cmath>
#include <iterator>

#include <spdlog/fmt/fmt.h>

#include "game/host/platform.h"

namespace game {
namespace {

// Indexes a table by the enumerator's value, so each table must list its names in the enum's
// order; the compiler does not notice two swapped entries. A value outside the table gives
// "Unknown", a negative one too, since the cast to size_t makes it huge.
template <class E, std::size_t N>
std::string_view NameOf(E e, const std::array<std::string_view, N>& names) {
    const auto i = static_cast<std::size_t>(e);
    return i < N ? names[i] : std::string_view("Unknown");
}

constexpr std::array<std::string_view, 6> kLevel = {"Level_FirstPlay_LV1", "Level_FirstPlay_LV2",
                                                    "Level_Play_LV1",      "Level_Play_LV2",
                                                    "Level_Win_LV1",       "Level_Win_LV2"};
constexpr std::array<std::string_view, 6> kScore = {"Score_Level_Death",        "Score_Level_Revive",
                                                    "Score_Level_HighestScore", "Score_Endless_Death",
                                                    "Score_Endless_Revive",     "Score_Endless_HighestScore"};
constexpr std::array<std::string_view, 3> kResource = {"Resource_Skin", "Resource_FirstUseSkin",
                                                       "Resource_Point"};
constexpr std::array<std::string_view, 5> kTime = {"Time_Endless", "Time_Endless_Revive", "Time_Play_LV1",
                                                   "Time_Play_LV2", "Time_Total_Play"};
constexpr std::array<std::string_view, 3> kChallenge = {"Challenge_Play", "Challenge_Win",
                                                        "Challenge_FirstWin"};
constexpr std::array<std::string_view, 2> kAds = {"Ads_Show", "Ads_Show_Success"};
constexpr std::array<std::string_view, 1> kTools = {"Exit_Page"};
constexpr std::array<std::string_view, 2> kFirst = {"First_Play_Endless_Time", "First_Play_Level_Max"};
constexpr std::array<std::string_view, 1> kPhone = {"Phone_Quality_Level"};
constexpr std::array<std::string_view, 4> kDeath = {"DeathBlock", "DeathBlockCount", "DeathLength_0",
                                                    "DeathLength_1"};
constexpr std::array<std::string_view, 1> kNum = {"login_successful"};

// The level events split at 50; the win event names its upper range from 51.
constexpr int kLevelSplit = 50;
constexpr std::string_view kLowLevels = "(1-50)";
// Level 50 itself still counts as low, because the split test is level <= kLevelSplit; only this
// text differs between a start and a win.
constexpr std::string_view kHighLevelsAtStart = "(50-100+)";
constexpr std::string_view kHighLevelsAtWin = "(51-100+)";

// "{10a}-{10a+9} s" up to the last listed bucket, then "{10(last+1)}+ s".
std::string TimeBucket(float seconds, int lastBucket) {
    // With lastBucket 48, 125 s gives 12.5 and ends as "120-129 s", while 490 s gives 49, is not
    // below 49, and ends as "490+ s". The negated test also sends a NaN to the open bucket instead
    // of into the cast.
    const float tens = seconds / 10.0f;
    // Compared as a float first, so a huge time cannot overflow the conversion.
    if (!(tens < static_cast<float>(lastBucket + 1))) return fmt::format("{}+ s", 10 * (lastBucket + 1));
    const int a = static_cast<int>(tens);
    return fmt::format("{}-{} s", 10 * a, 10 * a + 9);
}

// "{lo}-{lo+step-1}", or "{cap}+" once the value reaches the open bucket's start.
std::string StepBucket(int value, int step, int cap, int openFrom) {
    // The printed cap and the value that opens the last bucket are separate, so a caller can let
    // the open bucket begin later than its text says.
    if (value >= openFrom) return fmt::format("{}+", cap);
    // The integer division drops the remainder before multiplying back: 137 with step 25 gives 5,
    // then 125, so "125-149". It rounds toward zero, so -10 also lands in "0-24".
    const int lo = value / step * step;
    return fmt::format("{}-{}", lo, lo + step - 1);
}

// The views need to live only for this call: Platform copies them into strings of its own before
// the host sees them.
void Keyed(std::string_view title, std::string_view name, std::string_view value) {
    Platform::FlurryLogEventMap(title, name, value);
}

// An event name formatted on the stack, as the log formats its lines: events are sent during play.
class StackText {
  public:
    // The buffer holds short text inside the object and turns to the heap only when a name
    // outgrows that room.
    template <class... A>
    explicit StackText(fmt::format_string<A...> f, A&&... a) {
        fmt::format_to(std::back_inserter(mText), f, std::forward<A>(a)...);
    }
    // The view points into this object and has no terminating zero. Used on a temporary, it stays
    // valid until the end of the full expression, which covers the call it is passed to.
    [[nodiscard]] std::string_view View() const { return {mText.data(), mText.size()}; }

  private:
    fmt::memory_buffer mText;
};

}  // namespace

// The enum's type selects the overload and with it the table, so values that are equal across
// enums cannot mix up names. The views point at string literals and never expire.
std::string_view EventName(Event_Level e) {
    return NameOf(e, kLevel);
}
std::string_view EventName(Event_Score e) {
    return NameOf(e, kScore);
}
std::string_view EventName(Event_Resource e) {
    return NameOf(e, kResource);
}
std::string_view EventName(Event_Time e) {
    return NameOf(e, kTime);
}
std::string_view EventName(Event_Challenge e) {
    return NameOf(e, kChallenge);
}
std::string_view EventName(Event_Ads e) {
    return NameOf(e, kAds);
}
std::string_view EventName(Event_Tools e) {
    return NameOf(e, kTools);
}
std::string_view EventName(Event_First e) {
    return NameOf(e, kFirst);
}
std::string_view EventName(Event_Phone e) {
    return NameOf(e, kPhone);
}
std::string_view EventName(Event_Death e) {
    return NameOf(e, kDeath);
}
std::string_view EventName(Event_Num e) {
    return NameOf(e, kNum);
}

void FlurryManager::RecordFlurry(Event_Level e, std::string_view value, std::string_view suffix) {
    if (suffix.empty()) {
        Keyed("Level", EventName(e), value);
    } else {
        // The suffix follows the name with nothing between them: Level_Win_LV1 with "(1-50)" is
        // sent as "Level_Win_LV1(1-50)".
        Keyed("Level", StackText("{}{}", EventName(e), suffix).View(), value);
    }
}
void FlurryManager::RecordFlurry(Event_Score e, std::string_view value) {
    Keyed("Score", EventName(e), value);
}
// An int is bucketed here, so 130 is sent as "100-149"; a text goes to the overload above and is
// sent unchanged.
void FlurryManager::RecordFlurry(Event_Score e, int score) {
    Keyed("Score", EventName(e), ScoreBucket(score));
}
void FlurryManager::RecordFlurry(Event_Tools e, std::string_view value) {
    Keyed("Tools", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_Challenge e, std::string_view value) {
    Keyed("Challenge", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_Ads e, std::string_view value) {
    Keyed("Ads", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_Time e, std::string_view value, std::string_view suffix) {
    if (suffix.empty()) {
        Keyed("Time", EventName(e), value);
    } else {
        Keyed("Time", StackText("{}{}", EventName(e), suffix).View(), value);
    }
}
void FlurryManager::RecordFlurry(Event_Resource e, std::string_view value) {
    Keyed("Resource", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_First e, std::string_view value) {
    Keyed("First", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_Phone e, std::string_view value) {
    Keyed("Phone", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_Death e, std::string_view value) {
    Keyed("Death", EventName(e), value);
}
void FlurryManager::RecordFlurry(Event_Num e, std::string_view value) {
    Keyed("Num", EventName(e), value);
}

// The number becomes part of the event name, so challenge 7 is the event "Challenge_7" with no
// value.
void FlurryManager::ChallengeRecordFlurry(int challenge) {
    Platform::FlurryLogEvent(StackText("Challenge_{}", challenge).View());
}

// A score of exactly 1000 still reports "1000-1049"; "1000+" begins above it. The dashboards
// already group by these texts, so the boundaries stay as they are.
std::string FlurryManager::ScoreBucket(int score) {
    return StepBucket(score, 50, 1000, 1001);
}
std::string FlurryManager::PointBucket(int points) {
    return StepBucket(points, 25, 500, 500);
}
std::string FlurryManager::EndlessTimeBucket(float seconds) {
    // The argument is the index of the last closed bucket: 48 stands for 480-489 s, as 29 below
    // stands for 290-299 s.
    return TimeBucket(seconds, 48);
}
std::string FlurryManager::FirstPlayTimeBucket(float seconds) {
    return TimeBucket(seconds, 29);
}
std::string FlurryManager::LevelValue(int level) {
    return level >= 100 ? std::string("100+") : std::to_string(level);
}
std::string FlurryManager::DeathLengthValue(int length) {
    return length >= 50 ? std::string("50+") : std::to_string(length);
}

// Level 50 on a first play sends Level_FirstPlay_LV1(1-50) and then Level_Play_LV1(1-50), both
// with "50". Level 120 on a later play sends only Level_Play_LV2(50-100+) with "100+".
void FlurryManager::RecordLevelStart(int level, bool firstPlay) {
    const bool low = level <= kLevelSplit;
    const std::string value = LevelValue(level);
    const std::string_view suffix = low ? kLowLevels : kHighLevelsAtStart;
    if (firstPlay) {
        RecordFlurry(low ? Event_Level::Level_FirstPlay_LV1 : Event_Level::Level_FirstPlay_LV2, value,
                     suffix);
    }
    RecordFlurry(low ? Event_Level::Level_Play_LV1 : Event_Level::Level_Play_LV2, value, suffix);
}

void FlurryManager::RecordLevelWin(int level) {
    const bool low = level <= kLevelSplit;
    RecordFlurry(low ? Event_Level::Level_Win_LV1 : Event_Level::Level_Win_LV2, LevelValue(level),
                 low ? kLowLevels : kHighLevelsAtWin);
}

void FlurryManager::RecordFirstPlayLevelMax(int level) {
    // Sent uncapped, unlike the other level reports: level 150 goes out as "150".
    RecordFlurry(Event_First::First_Play_Level_Max, std::to_string(level));
}

void FlurryManager::RecordEndlessTime(float seconds, bool revived) {
    RecordFlurry(revived ? Event_Time::Time_Endless_Revive : Event_Time::Time_Endless,
                 EndlessTimeBucket(seconds));
}

// The open bucket begins earlier than in RecordEndlessTime: 350 s is "300+ s" here and "350-359 s"
// there.
void FlurryManager::RecordFirstEndlessTime(float seconds) {
    RecordFlurry(Event_First::First_Play_Endless_Time, FirstPlayTimeBucket(seconds));
}

void FlurryManager::RecordPointBalance(int points) {
    RecordFlurry(Event_Resource::Resource_Point, PointBucket(points));
}

// A death at length 62 in a section after 3 blocks sends "Barrage", DeathLength_1 "50+" and
// DeathBlockCount "3". At length 12 outside a section it sends "NotBarrage" and DeathLength_0
// "12", and blocksHit is ignored.
void FlurryManager::RecordDeath(bool inSection, int lengthAtBlock, int blocksHit) {
    RecordFlurry(Event_Death::DeathBlock, inSection ? "Barrage" : "NotBarrage");
    if (inSection) {
        RecordFlurry(Event_Death::DeathLength_1, DeathLengthValue(lengthAtBlock));
        RecordFlurry(Event_Death::DeathBlockCount, std::to_string(blocksHit));
    } else {
        RecordFlurry(Event_Death::DeathLength_0, DeathLengthValue(lengthAtBlock));
    }
}

void FlurryManager::RecordChallengePlay(int challenge) {
    RecordFlurry(Event_Challenge::Challenge_Play, std::to_string(challenge));
    ChallengeRecordFlurry(challenge);
}

// A first win sends both events, so the Challenge_Win count includes first wins.
void FlurryManager::RecordChallengeWin(int challenge, bool firstWin) {
    const std::string value = std::to_string(challenge);
    if (firstWin) RecordFlurry(Event_Challenge::Challenge_FirstWin, value);
    RecordFlurry(Event_Challenge::Challenge_Win, value);
}

}  // namespace game
