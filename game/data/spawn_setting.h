// SpawnSetting: every tuning value of the world generator, and the grid value types it speaks in.
//
// Each value is kept twice: a panel copy (P…), set by the object template and changed at run time by
// the tuning panel and by challenges, and a table copy (m…), filled from the SpawnData row by
// ResetData. UsePanelValue picks, on every read, which copy the getters return; the setters write
// both, so a change shows whichever copy is in force.
//
// One instance lives in the game scene (the "Prefab/Setting" group) and is reached through
// Instance(); it fills its table copies as it is created.
#pragma once

#include <cstdint>

#include "game/core/singleton.h"
#include "game/core/spawn_scope.h"

namespace game {

// Size of one grid cell in world units: width across the track (x), length along it (z).
struct Cell {
    float width = 0;
    float length = 0;
    constexpr Cell() = default;
    constexpr Cell(float w, float l) : width(w), length(l) {}
    constexpr bool operator==(const Cell&) const = default;
};

// An integer range with both ends included.
struct Range {
    std::int32_t min = 0;
    std::int32_t max = 0;
    constexpr Range() = default;
    constexpr Range(std::int32_t lo, std::int32_t hi) : min(lo), max(hi) {}
    constexpr bool operator==(const Range&) const = default;
};

struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const FloatRange&) const = default;
};

class SpawnSetting : public SingletonScene<SpawnSetting>, public SpawnScope {
  public:
    // Copies the SpawnData row into the table copies (the panel copies are left alone).
    void ResetData();

    // ---- getters: the panel copy when UsePanelValue, else the table copy --------------------------
    [[nodiscard]] game::Cell Cell() const { return UsePanelValue ? PCell : mCell; }
    [[nodiscard]] Range BlockLineInterval() const {
        return UsePanelValue ? PBlockLineInterval : mBlockLineInterval;
    }
    [[nodiscard]] Range SectionInterval() const {
        return UsePanelValue ? PSectionInterval : mSectionInterval;
    }
    [[nodiscard]] Range BlockInBlockLine() const {
        return UsePanelValue ? PBlockInBlockLine : mBlockInBlockLine;
    }
    [[nodiscard]] Range BlockValue() const { return UsePanelValue ? PBlockValue : mBlockValue; }
    [[nodiscard]] Range FoodValue() const { return UsePanelValue ? PFoodValue : mFoodValue; }
    [[nodiscard]] FloatRange BlockScaleRange() const {
        return UsePanelValue ? PBlockScaleRange : mBlockScaleRange;
    }
    [[nodiscard]] std::int32_t Column() const { return UsePanelValue ? PColumn : mColumn; }
    // How far ahead lines are laid, in cells of a 720 × 1280 screen.
    [[nodiscard]] float Scope() const { return UsePanelValue ? PScope : mScope; }
    // Distance behind the camera at which placed objects retire.
    [[nodiscard]] float BackScope() const override { return UsePanelValue ? PBackScope : mBackScope; }
    // Scope as a world distance on the current screen (engine::Graphics' pixel size): a taller screen
    // shows more track ahead.
    [[nodiscard]] float ScopeFixScreen() const;
    [[nodiscard]] float FoodProbability() const {
        return UsePanelValue ? PFoodProbability : mFoodProbability;
    }
    [[nodiscard]] float WallProbability() const {
        return UsePanelValue ? PWallProbability : mWallProbability;
    }
    [[nodiscard]] float SectionBlockGiftValueRate() const {
        return UsePanelValue ? PSectionBlockGiftValueRate : mSectionBlockGiftValueRate;
    }
    [[nodiscard]] float BlockLineGiftValueRate() const {
        return UsePanelValue ? PBlockLineGiftValueRate : mBlockLineGiftValueRate;
    }
    [[nodiscard]] std::int32_t FirstSectionInterval() const {
        return UsePanelValue ? PFirstSectionInterval : mFirstSectionInterval;
    }
    [[nodiscard]] std::int32_t FirstSectionFoodCount() const {
        return UsePanelValue ? PFirstSectionFoodCount : mFirstSectionFoodCount;
    }
    [[nodiscard]] std::int32_t SecondSectionInterval() const {
        return UsePanelValue ? PSecondSectionInterval : mSecondSectionInterval;
    }
    [[nodiscard]] bool HasWarmUpSection() const {
        return UsePanelValue ? PHasWarmUpSection : mHasWarmUpSection;
    }
    [[nodiscard]] bool AllowHole() const { return UsePanelValue ? PAllowHole : mAllowHole; }
    [[nodiscard]] bool SetHole() const { return UsePanelValue ? PSetHole : mSetHole; }
    [[nodiscard]] bool NoFood() const { return UsePanelValue ? PNoFood : mNoFood; }

    // ---- setters: write both copies -----------------------------------------------------------------
    void SetCell(float width, float length);
    void SetFoodProbability(float value);
    void SetHasWarmUpSection(bool value);
    void SetSetHole(bool value);
    void SetNoFood(bool value);

    // ---- the values themselves, in the order the tuning panel lists them ----------------------------
    bool UsePanelValue = true;
    game::Cell PCell{1, 1};
    Range PBlockLineInterval{2, 5};           // lines from one block line to the next
    Range PSectionInterval{1, 3};             // block lines between two sections
    Range PBlockInBlockLine{1, 3};            // blocks wanted in an ordinary block line
    Range PBlockValue{1, 50};                 // value range of a block
    Range PFoodValue{1, 5};                   // value range of a food
    FloatRange PBlockScaleRange{0.5f, 0.7f};  // block height scale from value 0 to the top of the range
    std::int32_t PColumn = 5;
    float PScope = 20;
    float PBackScope = 10;
    float PFoodProbability = 0.1f;            // per free cell of a spacer or block line
    float PWallProbability = 0.2f;            // per column gap of a block line
    float PSectionBlockGiftValueRate = 0.5f;  // cap of a section's gift block, × the snake's length
    float PBlockLineGiftValueRate = 0.25f;    // cap of a gift line's blocks, × the snake's length
    std::int32_t PFirstSectionInterval = 4;   // lines of the warm-up stretch
    std::int32_t PFirstSectionFoodCount = 5;  // foods scattered in it
    std::int32_t PSecondSectionInterval = 4;  // empty lines after the first section
    bool PHasWarmUpSection = true;
    bool PSetHole = false;  // gift columns and the block lines next to a section stay empty
    bool PNoFood = false;
    bool PAllowHole = true;  // one block per line whose value comes out 0 is left out

    game::Cell mCell;
    Range mBlockLineInterval;
    Range mSectionInterval;
    Range mBlockInBlockLine;
    Range mBlockValue;
    Range mFoodValue;
    FloatRange mBlockScaleRange;
    std::int32_t mColumn = 0;
    float mScope = 0;
    float mBackScope = 0;
    float mFoodProbability = 0;
    float mWallProbability = 0;
    float mSectionBlockGiftValueRate = 0;
    float mBlockLineGiftValueRate = 0;
    std::int32_t mFirstSectionInterval = 0;
    std::int32_t mFirstSectionFoodCount = 0;
    std::int32_t mSecondSectionInterval = 0;
    bool mAllowHole = true;
    bool mHasWarmUpSection = true;
    bool mSetHole = false;
    bool mNoFood = false;

  protected:
    void OnAwake() override {
        ResetData();
        SpawnScope::Attach(this);
    }
    void OnDestroyed() override {
        if (SpawnScope::Current() == this) SpawnScope::Attach(nullptr);
    }
};

}  // namespace game
