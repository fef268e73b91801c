// ChallengeType: the kind of goal a challenge sets. Each member is named after the goal class it
// selects, so the challenge manager can make the goal from the name.
#pragma once

#include <cstdint>

#include "game/data/enum_info.h"

namespace game {

enum class ChallengeType : std::int32_t {
    ChallengeGoal_BreakBlock,                       // break so many machines of at least a value
    ChallengeGoal_SnakeLength,                      // reach a length
    ChallengeGoal_GainScore,                        // score so many points
    ChallengeGoal_SurvivalInYTimes,                 // stay alive for a time
    ChallengeGoal_DieInYTimes,                      // lose every sausage before the time is up
    ChallengeGoal_GainScoreInYTimesWithInvincible,  // score so many points within a time
    ChallengeGoal_MoveDistanceInYTimes,             // travel a distance within a time
    ChallengeGoal_MoveDistanceOnlyOneBall,          // travel a distance and arrive alive
    ChallengeGoal_FormARow,                         // reach a length with the steering mirrored
    ChallengeGoal_Convene,                          // eat food worth so many sausages
    ChallengeGoal_MoveDistance,                     // travel a distance
};

template <>
struct EnumInfo<ChallengeType> {
    static constexpr std::string_view Name = "ChallengeType";
    static constexpr std::array<std::string_view, 11> Members{
        "ChallengeGoal_BreakBlock",
        "ChallengeGoal_SnakeLength",
        "ChallengeGoal_GainScore",
        "ChallengeGoal_SurvivalInYTimes",
        "ChallengeGoal_DieInYTimes",
        "ChallengeGoal_GainScoreInYTimesWithInvincible",
        "ChallengeGoal_MoveDistanceInYTimes",
        "ChallengeGoal_MoveDistanceOnlyOneBall",
        "ChallengeGoal_FormARow",
        "ChallengeGoal_Convene",
        "ChallengeGoal_MoveDistance",
    };
};

}  // namespace game
