// PointManager: the stored point balance spent on skins.
#pragma once

#include <string_view>

#include "game/core/singleton.h"

namespace game {

class PointManager : public SingletonScene<PointManager> {
public:
    static constexpr std::string_view GamePoint_Key = "GamePoint";
    static constexpr std::string_view GamePointConsume_Key = "GamePointConsume";

    [[nodiscard]] static int GamePoint();
    // Stores the balance and broadcasts OnGamePointChange with the stored value.
    static void SetGamePoint(int value);
    [[nodiscard]] static int GamePointConsume();
    static void SetGamePointConsume(int value);
    static void Gain(int point);
    static void GainPointByScore(int score) { Gain(score); }
    // False, and nothing changed, when the balance is short.
    [[nodiscard]] static bool Consume(int point);
};

}  // namespace game
