// ChallengeData: one row of table "ChallengeData", a challenge with its goal and run settings.
// The challenge menu lists the rows in table order, eight to a difficulty group.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/data/challenge_type.h"
#include "game/data/record_fields.h"

namespace game {

struct ChallengeData {
    std::int32_t ID = 0;                       // keys the stored result
    std::string ChallengeName;                 // title of the confirm pop-up
    std::string MissionText;                   // what the player is asked, shown before the start
    ::game::ChallengeType ChallengeType = {};  // the goal class
    bool HasAwardBlock = false;                // award blocks appear
    bool HasWarmUpSection = false;             // the run begins with the warm-up stretch
    bool SnakeInvincible = false;              // no bodies lost on blocks
    bool IsSuperSpeed = false;                 // forward speed fixed by SuperSpeedLevel
    bool ChangeSnakeLength = false;            // start with SnakeLength bodies
    bool SetHole = false;                      // open gaps in sections and next to them
    bool NoFood = false;                       // no food at all
    std::int32_t SuperSpeedLevel = 0;          // 1 to 5
    std::int32_t SnakeLength = 0;              // start length when ChangeSnakeLength
    std::int32_t BlockValue = 0;               // break-block goal: smallest starting number that counts
    std::int32_t BlockCount = 0;               // break-block goal: machines to break
    float UseTime = 0;                         // timed goals: seconds
    std::int32_t GainScore = 0;                // score goals: points; convene goal: sausages to eat
    float Distance = 0;                        // distance goals: world units
    std::int32_t GoalLength = 0;               // length goals
    float SurvivalTime = 0;                    // read by no goal (the survive goal takes UseTime)
};

template <>
struct RecordInfo<ChallengeData> {
    static constexpr std::string_view Name = "ChallengeData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(ChallengeData, ID),
        LINKRUN_FIELD(ChallengeData, ChallengeName),
        LINKRUN_FIELD(ChallengeData, MissionText),
        LINKRUN_FIELD(ChallengeData, ChallengeType),
        LINKRUN_FIELD(ChallengeData, HasAwardBlock),
        LINKRUN_FIELD(ChallengeData, HasWarmUpSection),
        LINKRUN_FIELD(ChallengeData, SnakeInvincible),
        LINKRUN_FIELD(ChallengeData, IsSuperSpeed),
        LINKRUN_FIELD(ChallengeData, ChangeSnakeLength),
        LINKRUN_FIELD(ChallengeData, SetHole),
        LINKRUN_FIELD(ChallengeData, NoFood),
        LINKRUN_FIELD(ChallengeData, SuperSpeedLevel),
        LINKRUN_FIELD(ChallengeData, SnakeLength),
        LINKRUN_FIELD(ChallengeData, BlockValue),
        LINKRUN_FIELD(ChallengeData, BlockCount),
        LINKRUN_FIELD(ChallengeData, UseTime),
        LINKRUN_FIELD(ChallengeData, GainScore),
        LINKRUN_FIELD(ChallengeData, Distance),
        LINKRUN_FIELD(ChallengeData, GoalLength),
        LINKRUN_FIELD(ChallengeData, SurvivalTime),
    };
};

}  // namespace game
