// UIInfo: the fixed registry of the game's 25 views. Each entry's path is its name and every
// view is cached after closing, so a view's object is made once and reused for the scene's life.
#pragma once

#include <array>

#include "game/ui/ui_data.h"

namespace game {

// Holds one constant UIData record for each view: its path, its layer type and whether it is kept
// after closing. Code can name a record directly or walk All, and both lead to the same objects,
// since All stores pointers and not copies. The class only groups this data; it opens nothing and
// keeps no state that changes.
class UIInfo {
  public:
    // Everything here is static, so making an instance is ruled out at compile time.
    UIInfo() = delete;

    // Being inline, each record is a single object shared by all files that include this header,
    // so its address is the same everywhere and matches the one in All.
    static inline const UIData MainMenuUIRoot{"MainMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData SkinMenuUIRoot{"SkinMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData GameMenuUIRoot{"GameMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData GameOverMenuUIRoot{"GameOverMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData GuideMainMenuUIRoot{"GuideMainMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData ChallengeGameMenuUIRoot{"ChallengeGameMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData ChallengeGameOverMenuUIRoot{"ChallengeGameOverMenuUIRoot", UIType::TYPE_BASE,
                                                           true};
    static inline const UIData ChallengeMenuUIRoot{"ChallengeMenuUIRoot", UIType::TYPE_BASE, true};
    static inline const UIData SettingMenuUIRoot{"SettingMenuUIRoot", UIType::TYPE_POP, true};
    static inline const UIData ChallengeConfirmPop{"ChallengeConfirmPop", UIType::TYPE_POP, true};
    static inline const UIData RateUsPop{"RateUsPop", UIType::TYPE_POP, true};
    static inline const UIData BuySkinConfirmPop{"BuySkinConfirmPop", UIType::TYPE_POP, true};
    static inline const UIData AchievementProgressPop{"AchievementProgressPop", UIType::TYPE_POP, true};
    static inline const UIData DailyLoginPop{"DailyLoginPop", UIType::TYPE_POP, true};
    static inline const UIData QuitConfirmPop{"QuitConfirmPop", UIType::TYPE_POP, true};
    // The type argument sets the layer, not the name: this one ends in UIRoot yet is a pop.
    static inline const UIData FinishMenuUIRoot{"FinishMenuUIRoot", UIType::TYPE_POP, true};
    static inline const UIData GuideTipPop{"GuideTipPop", UIType::TYPE_POP, true};
    static inline const UIData PassLevelInfo{"PassLevelInfo", UIType::TYPE_DIALOG, true};
    static inline const UIData ChallengeConfirmDialog{"ChallengeConfirmDialog", UIType::TYPE_DIALOG, true};
    // Named as a pop but registered as a dialog, so do not sort views by their suffix.
    static inline const UIData GainSkinConfirmPop{"GainSkinConfirmPop", UIType::TYPE_DIALOG, true};
    static inline const UIData ChallengeInfoDialog{"ChallengeInfoDialog", UIType::TYPE_DIALOG, true};
    // Pops start again here after the dialogs; position in the list says nothing about type.
    static inline const UIData GuideMove{"GuideMove", UIType::TYPE_POP, true};
    static inline const UIData GuideEatFood{"GuideEatFood", UIType::TYPE_POP, true};
    static inline const UIData BeginnerGuide{"BeginnerGuide", UIType::TYPE_POP, true};
    // A new view needs its record here, its pointer in All and a larger array size. With the size
    // raised but no pointer added, the last slot would be null; with a pointer added but the old
    // size, the code does not compile.
    static inline const UIData AdjustSettingMenuUIRoot{"AdjustSettingMenuUIRoot", UIType::TYPE_POP, true};

    // Every entry in registry order.
    static inline const std::array<const UIData*, 25> All = {
        &MainMenuUIRoot,
        &SkinMenuUIRoot,
        &GameMenuUIRoot,
        &GameOverMenuUIRoot,
        &GuideMainMenuUIRoot,
        &ChallengeGameMenuUIRoot,
        &ChallengeGameOverMenuUIRoot,
        &ChallengeMenuUIRoot,
        &SettingMenuUIRoot,
        &ChallengeConfirmPop,
        &RateUsPop,
        &BuySkinConfirmPop,
        &AchievementProgressPop,
        &DailyLoginPop,
        &QuitConfirmPop,
        &FinishMenuUIRoot,
        &GuideTipPop,
        &PassLevelInfo,
        &ChallengeConfirmDialog,
        &GainSkinConfirmPop,
        &ChallengeInfoDialog,
        &GuideMove,
        &GuideEatFood,
        &BeginnerGuide,
        &AdjustSettingMenuUIRoot,
    };
};

}  // namespace game
