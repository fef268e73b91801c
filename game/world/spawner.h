// Spawner: lays the track ahead of the snake, one line (a row across the track) at a time.
//
// The track is a grid of Column columns (x) and lines of one cell length (+z). The spawner rides on
// the main camera (its FollowCamera keeps it there), so its own z measures how far the view has
// advanced; each frame it decides every line that has come into range and takes blocks, food and
// walls from their pools. The rhythm: spacer lines (chance food) between block lines (a few
// non-adjacent blocks), every few block lines a section (every column a block, some of them capped
// so the snake can always afford one), the block lines next to a section capped lower; a run starts
// with a warm-up stretch of food, one affordable section and a quiet stretch. In level mode the
// track has mMaxLine lines and ends in a finish line.
//
// Geometry: column i at x = W·i − W·(C−1)/2; line k at z = mSnakeStartZ + IdleFixed() +
// ScopeFixScreen + L·k + L/2.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "game/core/singleton.h"
#include "game/data/special_endless_config_data.h"
#include "game/data/special_level_config_data.h"

namespace game {

class Spawnable;

class Spawner : public SingletonScene<Spawner> {
  public:
    Spawner();

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Resets the generator for a new run.
    void OnLoadGame();
    // Decides and populates line mCurrentLineIndex.
    void GenerateLine();
    // Draws the spacer count before the next block line.
    void SetNextBlockLineInterval();
    // Draws the block-line count before the next section.
    void SetNextSectionInterval();
    // Gift columns of a section, at most Column.
    [[nodiscard]] int GetGiftCount();
    // Chance of a wall per column gap.
    [[nodiscard]] float GetWallProbability();
    // Index of the line that holds z position zPos (0 before line 0).
    [[nodiscard]] int CalcPositionLineIndex(float zPos) const;
    // Lengthens the level after the tutorial's block stage so its end falls on a ten-line boundary.
    void FixedGuideIdle();

    // The paused distance in whole cells.
    [[nodiscard]] float IdleFixed() const;
    [[nodiscard]] int MaxLine() const { return mMaxLine; }
    [[nodiscard]] float FixedZ() const { return mFixedZ; }
    [[nodiscard]] int CurrentLineIndex() const { return mCurrentLineIndex; }
    // World position of the cell (column, line), at height y.
    [[nodiscard]] glm::vec3 CellPosition(int column, int line, float y = 0.0f) const;

    // ---- fields, in their order ------------------------------------------------------------------
    bool NeedToFixedZAxis = false;  // align the line grid to whole cells at load
    float mStartZ = 0;
    float mLastZ = 0;
    float mIdleLength = 0;  // distance travelled while generation was paused in this run
    std::map<int, SpecialLevelConfigData> specialLevelData;
    std::map<int, SpecialEndlessConfigData> specialEndlessData;
    float mSnakeStartZ = 0;
    float mFixedZ = 0;
    std::int32_t mCurrentLineIndex = 0;
    std::int32_t mBlockLineNeedCreateBeforeNextSection = 0;
    std::int32_t mIntervalBetweenSection = 0;
    std::int32_t mLineNeedCreateBeforeNextBlockLine = 0;
    bool mIsFirstSection = false;   // in the warm-up stretch, up to and including the first section
    bool mIsSecondSection = false;  // in the quiet stretch after the first section
    std::vector<std::pair<int, int>> mFirstFoodPosList;  // (column, line) food cells of the warm-up
    std::vector<std::pair<int, int>> foodPosList;
    std::vector<std::int32_t> canChooseIndex;
    std::vector<std::int32_t> blockIndexes;  // sorted set of this block line's block columns
    std::vector<std::int32_t> foodPosition;  // sorted set of this tutorial food line's columns
    std::vector<std::int32_t> GiftIndexs;    // sorted set of the current section's gift columns
    std::vector<engine::Ref<Spawnable>> currentLineBlocks;  // per column, the latest block placed
    bool mHasMaxLine = false;
    std::int32_t mMaxLine = 0;
    bool mLastLineSpawned = false;
    bool isFirstFoodLine = true;
    std::int32_t guideFoodIdleLine = 0;

    // The tutorial's first meal: one food in the middle column this far (in cells) ahead of the
    // chain's start, laid with the run, so a new player eats within the first seconds instead of
    // running an empty track while the opening hints play.
    float FirstMealCells = 11.0f;

  protected:
    void OnDestroyed() override;

  private:
    void LoadSpecialData();
    [[nodiscard]] bool GenerationPaused() const;
    void PlaceFinishLine();
    void PlaceLevelBeginInfo();
    void PlaceFirstMeal();

    // The steps of GenerateLine, in their order.
    struct LineState;
    void ChooseLineKind(LineState& line);
    void ChooseTutorialFoodColumns(int columns);
    void ChooseGiftColumns(int columns);
    void FillColumn(LineState& line, int column);
    // Whether the column gets a block; sets food when it gets food instead.
    bool ChooseBlockOrFood(const LineState& line, int column, bool& food);
    void PlaceBlock(LineState& line, int column, bool gift);
    void PlaceFood(const LineState& line, int column);
    void PlaceWallRightOf(const LineState& line, int column);
    void ShowSectionHint(const LineState& line);
    void AdvanceStretch(const LineState& line);
    // Appends count columns drawn from 0..columns-1, no two of them side by side.
    void PickSpacedColumns(std::vector<std::int32_t>& picked, int count, int columns);

    bool mSpecialDataLoaded = false;
};

}  // namespace game
