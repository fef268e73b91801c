// SkinItemData: one row of table "SkinItemData", a skin of the snake and its food.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/data/record_fields.h"
#include "game/data/skin_gain_way.h"

namespace game {

struct SkinItemData {
    std::int32_t ID = 0;  // skin ID; selects the body and food templates made for it
    SkinGainWay GainWay = {};
    std::int32_t Target = 0;  // price in points (Buy), achievement ID (Achievement), unused (Free)
    std::string SkinName;     // title shown in the skin menu
};

template <>
struct RecordInfo<SkinItemData> {
    static constexpr std::string_view Name = "SkinItemData";
    static constexpr std::array Fields{
        LINKRUN_FIELD(SkinItemData, ID),
        LINKRUN_FIELD(SkinItemData, GainWay),
        LINKRUN_FIELD(SkinItemData, Target),
        LINKRUN_FIELD(SkinItemData, SkinName),
    };
};

}  // namespace game
