// FlurryManager and the analytics event names.
//
// Each report is one call to the host bridge: a keyed event (category title, event name, one text
// value) or a plain event (a name only). The event name is the enumerator's name exactly, with an
// optional suffix. Reporting never fails and never waits; without a host it does nothing.
//
// The Record* helpers at the bottom build the value texts (buckets, suffixes) of each event the
// game sends, so the senders only pass their numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace game {

enum class Event_Level : std::int32_t {
    Level_FirstPlay_LV1,
    Level_FirstPlay_LV2,
    Level_Play_LV1,
    Level_Play_LV2,
    Level_Win_LV1,
    Level_Win_LV2
};
enum class Event_Score : std::int32_t {
    Score_Level_Death,
    Score_Level_Revive,
    Score_Level_HighestScore,
    Score_Endless_Death,
    Score_Endless_Revive,
    Score_Endless_HighestScore
};
enum class Event_Resource : std::int32_t { Resource_Skin, Resource_FirstUseSkin, Resource_Point };
enum class Event_Time : std::int32_t {
    Time_Endless,
    Time_Endless_Revive,
    Time_Play_LV1,
    Time_Play_LV2,
    Time_Total_Play
};
enum class Event_Challenge : std::int32_t { Challenge_Play, Challenge_Win, Challenge_FirstWin };
enum class Event_Ads : std::int32_t { Ads_Show, Ads_Show_Success };
enum class Event_Tools : std::int32_t { Exit_Page };
enum class Event_First : std::int32_t { First_Play_Endless_Time, First_Play_Level_Max };
enum class Event_Phone : std::int32_t { Phone_Quality_Level };
enum class Event_Death : std::int32_t { DeathBlock, DeathBlockCount, DeathLength_0, DeathLength_1 };
enum class Event_Num : std::int32_t { login_successful };

// The event name sent for each enumerator.
[[nodiscard]] std::string_view EventName(Event_Level e);
[[nodiscard]] std::string_view EventName(Event_Score e);
[[nodiscard]] std::string_view EventName(Event_Resource e);
[[nodiscard]] std::string_view EventName(Event_Time e);
[[nodiscard]] std::string_view EventName(Event_Challenge e);
[[nodiscard]] std::string_view EventName(Event_Ads e);
[[nodiscard]] std::string_view EventName(Event_Tools e);
[[nodiscard]] std::string_view EventName(Event_First e);
[[nodiscard]] std::string_view EventName(Event_Phone e);
[[nodiscard]] std::string_view EventName(Event_Death e);
[[nodiscard]] std::string_view EventName(Event_Num e);

// Value texts of the advertising events.
namespace AdsEventValue {
inline constexpr std::string_view Banner = "Banner";
inline constexpr std::string_view AwardVideo = "AwardVideo";
inline constexpr std::string_view AwardVideoButton = "AwardVideo_Btn";
inline constexpr std::string_view Interstitial = "Interstitial";
}  // namespace AdsEventValue

class FlurryManager : public engine::Component {
  public:
    // Keyed events. An empty suffix adds nothing to the name.
    static void RecordFlurry(Event_Level e, std::string_view value, std::string_view suffix = {});
    static void RecordFlurry(Event_Score e, std::string_view value);
    // The score as its bucket text (ScoreBucket).
    static void RecordFlurry(Event_Score e, int score);
    static void RecordFlurry(Event_Tools e, std::string_view value);
    static void RecordFlurry(Event_Challenge e, std::string_view value);
    static void RecordFlurry(Event_Ads e, std::string_view value);
    static void RecordFlurry(Event_Time e, std::string_view value, std::string_view suffix = {});
    static void RecordFlurry(Event_Resource e, std::string_view value);
    static void RecordFlurry(Event_First e, std::string_view value);
    static void RecordFlurry(Event_Phone e, std::string_view value);
    static void RecordFlurry(Event_Death e, std::string_view value);
    static void RecordFlurry(Event_Num e, std::string_view value);
    // Plain event "Challenge_" + the number.
    static void ChallengeRecordFlurry(int challenge);

    // Value texts.
    // Steps of 50 ("0-49", "950-999"); "1000+" from 1000.
    [[nodiscard]] static std::string ScoreBucket(int score);
    // Steps of 25 ("0-24"); "500+" from 500.
    [[nodiscard]] static std::string PointBucket(int points);
    // Tens of seconds ("120-129 s") up to 480-489 s, then "490+ s".
    [[nodiscard]] static std::string EndlessTimeBucket(float seconds);
    // Tens of seconds up to 290-299 s, then "300+ s".
    [[nodiscard]] static std::string FirstPlayTimeBucket(float seconds);
    // The level in decimal, or "100+" from 100.
    [[nodiscard]] static std::string LevelValue(int level);
    // The length in decimal, or "50+" from 50.
    [[nodiscard]] static std::string DeathLengthValue(int length);

    // The game's reports.
    // A level starts: the first-play event when it is the first, then the play event.
    static void RecordLevelStart(int level, bool firstPlay);
    static void RecordLevelWin(int level);
    // A level run is lost while the level mode's first-play flag is set.
    static void RecordFirstPlayLevelMax(int level);
    // An endless run ends after seconds of play (since the last revive when revived).
    static void RecordEndlessTime(float seconds, bool revived);
    // The first endless run ever ends.
    static void RecordFirstEndlessTime(float seconds);
    // The point balance on the first main-menu entry of a day.
    static void RecordPointBalance(int points);
    // The snake died on a block: in a block section or not, its length when it met that block,
    // and how many distinct blocks it had hit.
    static void RecordDeath(bool inSection, int lengthAtBlock, int blocksHit);
    // A challenge starts: the keyed event, then the plain one.
    static void RecordChallengePlay(int challenge);
    // A challenge is won; the first win is reported before the win.
    static void RecordChallengeWin(int challenge, bool firstWin);
};

}  // namespace game
