// SpawnSetting: every tuning value of the world generator, and the grid value types it speaks in.
//
// The values are one struct, SpawnData (where their defaults and meanings are), held twice: the panel
// copy, built-in values changed at run time by the tuning panel and by challenges, and the table
// copy, the SpawnData row read by ResetData. UsePanelValue picks, on every read, which copy the
// getters return (the panel copy by default); the setters write both, so a change shows whichever
// copy is in force.
//
// One instance lives in the game scene (the "Prefab/Setting" group) and is reached through
// Instance(); it fills its table copy as it is created.
#pragma once

#include <cstdint>

#include "game/core/singleton.h"
#include "game/core/spawn_scope.h"
#include "game/data/spawn_data.h"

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
    // Copies the SpawnData row into the table copy (the panel copy is left alone).
    void ResetData();

    // The copy in force: the panel copy when UsePanelValue, else the table copy.
    [[nodiscard]] const SpawnData& Values() const { return UsePanelValue ? Panel : Table; }

    // ---- getters, from the copy in force --------------------------------------------------------------
    [[nodiscard]] game::Cell Cell() const { return {Values().CellWidth, Values().CellLength}; }
    [[nodiscard]] Range BlockLineInterval() const {
        return {Values().BlockLineIntervalMin, Values().BlockLineIntervalMax};
    }
    [[nodiscard]] Range SectionInterval() const {
        return {Values().SectionIntervalMin, Values().SectionIntervalMax};
    }
    [[nodiscard]] Range BlockInBlockLine() const {
        return {Values().BlockInBlockLineMin, Values().BlockInBlockLineMax};
    }
    [[nodiscard]] Range BlockValue() const { return {Values().BlockValueMin, Values().BlockValueMax}; }
    [[nodiscard]] Range FoodValue() const { return {Values().FoodValueMin, Values().FoodValueMax}; }
    [[nodiscard]] FloatRange BlockScaleRange() const {
        return {Values().BlockScaleMin, Values().BlockScaleMax};
    }
    [[nodiscard]] std::int32_t Column() const { return Values().Column; }
    [[nodiscard]] float Scope() const { return Values().Scope; }
    [[nodiscard]] float BackScope() const override { return Values().BackScope; }
    // Scope as a world distance on the current screen (engine::Graphics' pixel size): a taller screen
    // shows more track ahead.
    [[nodiscard]] float ScopeFixScreen() const;
    [[nodiscard]] float FoodProbability() const { return Values().FoodProbability; }
    [[nodiscard]] float WallProbability() const { return Values().WallProbability; }
    [[nodiscard]] float SectionBlockGiftValueRate() const { return Values().SectionBlockGiftValueRate; }
    [[nodiscard]] float BlockLineGiftValueRate() const { return Values().BlockLineGiftValueRate; }
    [[nodiscard]] std::int32_t FirstSectionInterval() const { return Values().FirstSectionInterval; }
    [[nodiscard]] std::int32_t FirstSectionFoodCount() const { return Values().FirstSectionFoodCount; }
    [[nodiscard]] std::int32_t SecondSectionInterval() const { return Values().SecondSectionInterval; }
    [[nodiscard]] bool HasWarmUpSection() const { return Values().HasWarmSection; }
    [[nodiscard]] bool AllowHole() const { return Values().AllowHole; }
    [[nodiscard]] bool SetHole() const { return Values().SetHole; }
    [[nodiscard]] bool NoFood() const { return Values().NoFood; }

    // ---- setters: write both copies -----------------------------------------------------------------
    void SetCell(float width, float length);
    void SetFoodProbability(float value);
    void SetHasWarmUpSection(bool value);
    void SetSetHole(bool value);
    void SetNoFood(bool value);

    bool UsePanelValue = true;
    SpawnData Panel;  // the built-in values, as SpawnData's defaults
    SpawnData Table;  // the table's row once ResetData has read it; the built-in values until then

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
