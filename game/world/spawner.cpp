/*
 * Builds the track line by line as the spawner's own z advances. OnLoadGame resets the counters
 * and fixes the grid origin, and Update then calls GenerateLine once for each cell length
 * travelled, leaving out distance covered while generation is paused. GenerateLine first settles
 * the line's kind and its chosen columns, then fills the columns left to right, and only then
 * shows the section hint and moves on from the warm-up or quiet stretch. The steps pass their
 * results through one LineState, while the countdowns to the next block line and the next section
 * persist in the spawner between lines.
 */
#include "game/world/spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "game/core/game.h"
#include "game/core/messenger.h"
#include "game/core/spawnable.h"
#include "game/data/data_manager.h"
#include "game/data/game_statistics.h"
#include "game/data/spawn_setting.h"
#include "game/snake/snake.h"
#include "game/snake/snake_body.h"
#include "game/snake/snake_manager.h"
#include "game/snake/snake_run.h"
#include "game/world/bg_scrolling_controller.h"
#include "game/world/finish_line.h"
#include "game/world/food.h"
#include "game/world/food_creator.h"
#include "game/world/level_begin_info.h"
#include "game/world/track_blocks.h"
#include "game/world/track_rules.h"
#include "game/world/wall.h"

namespace game {

namespace {

Snake* MainSnake() {
    SnakeManager* manager = SnakeManager::Instance();
    return manager ? manager->MainSnake() : nullptr;
}

// The head's position, or the snake's own node when it has no head.
glm::vec3 SnakePosition(const Snake& snake) {
    if (SnakeBody* head = snake.Head()) return head->GetTransform().Position();
    return snake.GetTransform().Position();
}

bool Contains(const std::vector<std::int32_t>& set, std::int32_t v) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

void Erase(std::vector<std::int32_t>& list, std::int32_t v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it != list.end()) list.erase(it);
}

void FillColumns(std::vector<std::int32_t>& list, int columns) {
    list.clear();
    for (int i = 0; i < columns; ++i) list.push_back(i);
}

// A uniformly chosen entry of list (which must not be empty).
std::int32_t PickFrom(const std::vector<std::int32_t>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1))];
}

void Place(engine::Component& c, float x, float z) {
    engine::Transform& t = c.GetTransform();
    const glm::vec3 p = t.Position();
    t.SetPosition({x, p.y, z});
}

}  // namespace

Spawner::Spawner() {
    isFirstFoodLine = true;
}

// The scratch sets and the special lines' tables are made with the scene, not when the first run
// enables the spawner: a player who waits on the menu starts that run after the warm-up.
void Spawner::OnAwake() {
    const SpawnSetting* setting = SpawnSetting::Instance();
    const int columns = setting ? std::max(setting->Column(), 1) : 5;
    currentLineBlocks.assign(static_cast<std::size_t>(columns), engine::Ref<Spawnable>());
    // The scratch sets are cleared per line and keep their capacity.
    const auto cap = static_cast<std::size_t>(columns);
    canChooseIndex.reserve(cap);
    blockIndexes.reserve(cap);
    foodPosition.reserve(cap);
    GiftIndexs.reserve(cap);
    if (setting) {
        const auto warmUpLines = static_cast<std::size_t>(std::max(setting->FirstSectionInterval(), 0));
        foodPosList.reserve(cap * warmUpLines);
        mFirstFoodPosList.reserve(static_cast<std::size_t>(std::max(setting->FirstSectionFoodCount(), 0)));
    }
    // LoadSpecialData copies the tables once, so this early call waits for both; loading with one
    // missing would leave that map empty from then on.
    if (DataManager::GetSpecialLevelData() && DataManager::GetSpecialEndlessData()) LoadSpecialData();
}

void Spawner::OnEnable() {
    Messenger::AddListener<MsgType::OnLoadGame>(this, &Spawner::OnLoadGame);
}

void Spawner::OnDisable() {
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &Spawner::OnLoadGame);
}

void Spawner::OnDestroyed() {
    Messenger::RemoveListener<MsgType::OnLoadGame>(this, &Spawner::OnLoadGame);
}

// Rounds the paused distance up to whole cells, so lines laid after a pause stay on the same grid
// as those before it. With cells of length 2, an idle length of 4.6 gives 6.
float Spawner::IdleFixed() const {
    if (mIdleLength <= 0.0f) return 0.0f;
    const SpawnSetting* setting = SpawnSetting::Instance();
    const float L = setting ? setting->Cell().length : 1.0f;
    return std::ceil(mIdleLength / L) * L;
}

// Columns are centred on x = 0, so five columns of width 2 stand at -4, -2, 0, 2 and 4. The z is
// the centre of the line, and it moves with mIdleLength, so the same line index gives a farther
// position after a pause.
glm::vec3 Spawner::CellPosition(int column, int line, float y) const {
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) return {0.0f, y, 0.0f};
    const game::Cell cell = setting->Cell();
    const auto C = static_cast<float>(setting->Column());
    const float x = cell.width * static_cast<float>(column) - cell.width * (C - 1.0f) * 0.5f;
    const float z = mSnakeStartZ + IdleFixed() + setting->ScopeFixScreen() +
                    cell.length * static_cast<float>(line) + cell.length * 0.5f;
    return {x, y, z};
}

void Spawner::OnLoadGame() {
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) {
        engine::Log::Error("Spawner needs a SpawnSetting");
        return;
    }
    const float L = setting->Cell().length;
    const float scope = setting->ScopeFixScreen();

    mFixedZ = 0.0f;
    mStartZ = mLastZ = GetTransform().Position().z;
    mIdleLength = 0.0f;
    const Snake* snake = MainSnake();
    mSnakeStartZ = snake ? SnakePosition(*snake).z : 0.0f;

    // Moves the first line's near edge up to a multiple of L: with L = 2 and a sum of 7, the
    // remainder 1 gives a shift of 1 and the edge lands on 8. mStartZ and mSnakeStartZ take the
    // same shift, so the trigger in Update and the positions from CellPosition stay in step.
    if (NeedToFixedZAxis && L > 0.0f) {
        const float r = std::fmod(mSnakeStartZ + scope, L);
        const float shift = r == 0.0f ? 0.0f : L - r;
        mFixedZ = shift;
        mStartZ += shift;
        mSnakeStartZ += shift;
    }

    // With both countdowns at zero, the first line that may carry blocks is a section; the warm-up
    // below only puts spacer lines in front of it.
    mCurrentLineIndex = 0;
    mBlockLineNeedCreateBeforeNextSection = 0;
    mIntervalBetweenSection = 0;
    mLineNeedCreateBeforeNextBlockLine = 0;

    mIsFirstSection = mIsSecondSection = false;
    mFirstFoodPosList.clear();
    if (setting->HasWarmUpSection()) {
        mIsFirstSection = true;
        mLineNeedCreateBeforeNextBlockLine = setting->FirstSectionInterval();
        foodPosList.clear();
        for (int i = 0; i < setting->Column(); ++i) {
            for (int j = 0; j < setting->FirstSectionInterval(); ++j) foodPosList.emplace_back(i, j);
        }
        // Drawing without replacement keeps two foods out of one cell; when the cells run out
        // first, fewer foods are laid.
        for (int n = 0; n < setting->FirstSectionFoodCount() && !foodPosList.empty(); ++n) {
            const int pick = engine::Random::Range(0, static_cast<int>(foodPosList.size()) - 1);
            mFirstFoodPosList.push_back(foodPosList[static_cast<std::size_t>(pick)]);
            foodPosList.erase(foodPosList.begin() + pick);
        }
    }

    mLastLineSpawned = false;

    if (Game::Instance().GetGameMode() == GameMode::Level) {
        mHasMaxLine = true;
        mMaxLine = TrackRules::Current().LevelMaxLine();
        // The finish should fall on a ground-tile boundary (the tiles meet at 5 + 10·n).
        const float e = mSnakeStartZ + scope + L * static_cast<float>(mMaxLine);
        // b is the first boundary beyond e, and the 2 taken off leaves a gap before it. With L = 1
        // and e = 52, n is 5, b is 55 and one line is added; with e = 54 the difference is -1 and
        // one line is removed.
        const float n = e < 5.0f ? 0.0f : std::floor((e - 5.0f) / 10.0f) + 1.0f;
        const float b = 5.0f + 10.0f * n;
        if (L > 0.0f) mMaxLine += static_cast<int>(std::floor((b - e - 2.0f) / L));
        TrackRules::Current().KeepLevelMaxLine(mMaxLine);
    } else {
        mHasMaxLine = false;
    }

    isFirstFoodLine = true;
    guideFoodIdleLine = 0;
    PlaceLevelBeginInfo();
    if (TrackRules::Current().GuideStage() == SpawnGuideStage::Move) PlaceFirstMeal();
}

void Spawner::PlaceFirstMeal() {
    const SpawnSetting* setting = SpawnSetting::Instance();
    FoodCreator* foods = FoodCreator::Instance();
    if (!setting || !foods || setting->NoFood()) return;
    // The richest food of the table, so the length sign's rise reads at once.
    Food* f = foods->CreateFood(setting->FoodValue().max);
    if (!f) return;
    const glm::vec3 middle = CellPosition(setting->Column() / 2, 0);
    Place(*f, middle.x, mSnakeStartZ + FirstMealCells * setting->Cell().length);
    TrackRules::Current().AttachFoodDialog(*f);
}

void Spawner::PlaceLevelBeginInfo() {
    LevelBeginInfoCreator* creator = LevelBeginInfoCreator::Instance();
    if (!creator) return;
    LevelBeginInfo* info = creator->CreateFinishLine();
    if (!info) return;
    info->SetInfo("LEVEL " + std::to_string(TrackRules::Current().CurrentLevel()));
    // The index is 0 at load, so the text stands one cell before the first line.
    const glm::vec3 at = CellPosition(0, mCurrentLineIndex - 1);
    info->GetTransform().SetPosition({0.0f, 0.0f, at.z});
}

// The Food and Block stages are not listed here because they need lines: GenerateLine lays the
// tutorial's food and blocks in them.
bool Spawner::GenerationPaused() const {
    if (Game::Instance().GetGameState() != GameState::Running) return true;
    switch (TrackRules::Current().GuideStage()) {
        case SpawnGuideStage::Move:
        case SpawnGuideStage::Length:
        case SpawnGuideStage::PlayMethod:
        case SpawnGuideStage::Interval:
            return true;
        default:
            return false;
    }
}

void Spawner::Update() {
    const float z = GetTransform().Position().z;
    if (GenerationPaused()) {
        // Only the step since the last frame counts as idle, which is why mLastZ is refreshed on
        // running frames too.
        mIdleLength += z - mLastZ;
        mLastZ = z;
        return;
    }
    mLastZ = z;
    if (mLastLineSpawned || z < mStartZ) return;
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) return;
    const float L = setting->Cell().length;
    while (z - mStartZ - mIdleLength >= L * static_cast<float>(mCurrentLineIndex)) {
        if (mHasMaxLine && mCurrentLineIndex >= mMaxLine) break;
        GenerateLine();
        ++mCurrentLineIndex;
    }
    if (mHasMaxLine && mCurrentLineIndex >= mMaxLine) PlaceFinishLine();
}

void Spawner::PlaceFinishLine() {
    mLastLineSpawned = true;
    const glm::vec3 at = CellPosition(0, mCurrentLineIndex + TrackRules::kFinishLineOffset);
    const glm::vec3 finish{0.0f, 0.0f, at.z};
    if (FinishLineCreator* creator = FinishLineCreator::Instance()) {
        if (FinishLine* line = creator->CreateFinishLine()) line->GetTransform().SetPosition(finish);
    }
    if (BGScrollingController* ground = BGScrollingController::Instance()) ground->SetDestination(finish);
}

void Spawner::SetNextBlockLineInterval() {
    const Range r = SpawnSetting::Instance()->BlockLineInterval();
    int b = engine::Random::Range(r.min, r.max);
    if (mHasMaxLine && b > mMaxLine - mCurrentLineIndex - 1) b = mMaxLine - mCurrentLineIndex - 1;
    mLineNeedCreateBeforeNextBlockLine = b;
}

void Spawner::SetNextSectionInterval() {
    const Range r = SpawnSetting::Instance()->SectionInterval();
    const int a = engine::Random::Range(r.min, r.max);
    // One counter runs down while mIntervalBetweenSection keeps the full draw, which lets
    // ChooseLineKind recognise the first block line after a section.
    mBlockLineNeedCreateBeforeNextSection = mIntervalBetweenSection = a;
}

void Spawner::LoadSpecialData() {
    if (mSpecialDataLoaded) return;
    mSpecialDataLoaded = true;
    if (const auto* levels = DataManager::GetSpecialLevelData()) {
        for (const auto& [key, value] : *levels) specialLevelData.emplace(key, value);
    }
    if (const auto* endless = DataManager::GetSpecialEndlessData()) {
        for (const auto& [key, value] : *endless) specialEndlessData.emplace(key, value);
    }
}

namespace {
int NormalGameCount() {
    const GameStatistics* stats = GameStatistics::Instance();
    return stats ? stats->NumberOfNormalGame() : 0;
}
}  // namespace

// One gift column is the default; a level's record, or in Normal mode the record found by
// NormalGameCount, replaces it. The endless record steps by score with inclusive upper bounds, so
// 60 still takes Stage3 and 61 takes Stage4.
int Spawner::GetGiftCount() {
    LoadSpecialData();
    const GameMode mode = Game::Instance().GetGameMode();
    int count = 1;
    if (mode == GameMode::Level) {
        auto it = specialLevelData.find(TrackRules::Current().CurrentLevel());
        if (it != specialLevelData.end()) count = it->second.GiftLineCount;
    } else if (mode == GameMode::Normal) {
        auto it = specialEndlessData.find(NormalGameCount());
        if (it != specialEndlessData.end()) {
            const SpecialEndlessConfigData& d = it->second;
            const int score = SnakeRun::Current().GameScore();
            count = score <= 20    ? d.Stage1
                    : score <= 40  ? d.Stage2
                    : score <= 60  ? d.Stage3
                    : score <= 80  ? d.Stage4
                    : score <= 100 ? d.Stage5
                                   : d.Stage6;
        }
    }
    // A table may ask for more gift columns than the track has.
    const SpawnSetting* setting = SpawnSetting::Instance();
    const int columns = setting ? setting->Column() : count;
    return std::clamp(count, 0, std::max(columns, 0));
}

// A special record replaces the setting's probability outright; other modes, and keys with no
// record, fall back to the setting.
float Spawner::GetWallProbability() {
    LoadSpecialData();
    const GameMode mode = Game::Instance().GetGameMode();
    if (mode == GameMode::Level) {
        auto it = specialLevelData.find(TrackRules::Current().CurrentLevel());
        if (it != specialLevelData.end()) return it->second.WallProbability;
    } else if (mode == GameMode::Normal) {
        auto it = specialEndlessData.find(NormalGameCount());
        if (it != specialEndlessData.end()) return it->second.WallProbability;
    }
    const SpawnSetting* setting = SpawnSetting::Instance();
    return setting ? setting->WallProbability() : 0.0f;
}

int Spawner::CalcPositionLineIndex(float zPos) const {
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) return 0;
    const float L = setting->Cell().length;
    const float k = (zPos - mSnakeStartZ - setting->ScopeFixScreen() - 0.5f * L) / L;
    const int index = static_cast<int>(k);  // truncates toward zero
    return index < 0 ? 0 : index;
}

void Spawner::FixedGuideIdle() {
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) return;
    const int idleLines = static_cast<int>(IdleFixed() / setting->Cell().length);
    // Idle lines and added lines together make a multiple of ten: after 23 idle lines, 7 are added
    // and the finish moves 30 lines on. An idle count already divisible by ten adds a full ten.
    mMaxLine = mMaxLine + 10 - (idleLines % 10);
    TrackRules::Current().KeepLevelMaxLine(mMaxLine);
}

// What the steps of one line share: the settings read once, the line's kind, and what the columns
// placed so far have left behind.
struct Spawner::LineState {
    const SpawnSetting* setting = nullptr;
    int columns = 0;
    game::Cell cell;
    SpawnGuideStage stage = SpawnGuideStage::Inactive;
    bool inGuide = false;
    bool foodStage = false;
    bool isBlockLine = false;
    bool isSection = false;
    bool isGiftLine = false;
    bool setHole = false;
    bool holeLine = false;
    Range valueRange;
    const Snake* snake = nullptr;
    bool noFood = false;
    float wallChance = 0.0f;
    FoodCreator* foods = nullptr;
    bool holeMade = false;
    // Sized for 16 columns; trackPlaced guards its use, so a wider track goes without the section
    // hint rather than writing past the end.
    bool placedThisLine[16] = {};
    bool trackPlaced = false;
};

void Spawner::GenerateLine() {
    const SpawnSetting* setting = SpawnSetting::Instance();
    if (!setting) return;
    LineState line;
    line.setting = setting;
    line.columns = setting->Column();
    if (static_cast<int>(currentLineBlocks.size()) != line.columns) {
        currentLineBlocks.assign(static_cast<std::size_t>(std::max(line.columns, 0)),
                                 engine::Ref<Spawnable>());
    }
    line.cell = setting->Cell();
    line.stage = TrackRules::Current().GuideStage();
    line.inGuide = line.stage != SpawnGuideStage::Inactive;

    // Must come first: it settles whether this is a block line or a section and moves the
    // countdowns that the hole test and the wall length read.
    ChooseLineKind(line);
    line.foodStage = line.stage == SpawnGuideStage::Food;
    if (line.foodStage) ChooseTutorialFoodColumns(line.columns);
    if (line.isSection) ChooseGiftColumns(line.columns);

    line.setHole = setting->SetHole();
    // The countdown has already been lowered by ChooseLineKind, so the first block line after a
    // section reads mIntervalBetweenSection - 1 and the last one before the next reads 0.
    line.holeLine = line.setHole && (mBlockLineNeedCreateBeforeNextSection == 0 ||
                                     mBlockLineNeedCreateBeforeNextSection == mIntervalBetweenSection - 1);
    line.valueRange = setting->BlockValue();
    line.snake = MainSnake();
    line.noFood = setting->NoFood();
    line.wallChance = line.isBlockLine && !line.inGuide ? GetWallProbability() : 0.0f;
    line.foods = FoodCreator::Instance();
    line.trackPlaced = line.columns <= 16;

    for (int i = 0; i < line.columns; ++i) FillColumn(line, i);

    ShowSectionHint(line);
    AdvanceStretch(line);
}

// Each pick also strikes its neighbours off the candidates, so fewer than count may be found: of
// five columns, drawing 1 and then 3 leaves none. Picks are appended in draw order, which suits
// the linear search in Contains; the caller clears the list first.
void Spawner::PickSpacedColumns(std::vector<std::int32_t>& picked, int count, int columns) {
    FillColumns(canChooseIndex, columns);
    for (int k = 0; k < count && !canChooseIndex.empty(); ++k) {
        const std::int32_t g = PickFrom(canChooseIndex);
        picked.push_back(g);
        Erase(canChooseIndex, g);
        Erase(canChooseIndex, g + 1);
        Erase(canChooseIndex, g - 1);
    }
}

void Spawner::ChooseLineKind(LineState& line) {
    blockIndexes.clear();
    // Tutorial stages other than Block leave the countdowns untouched, so the block rhythm waits
    // until they are over.
    if (line.inGuide && line.stage != SpawnGuideStage::Block) return;
    if (mLineNeedCreateBeforeNextBlockLine >= 1) {
        --mLineNeedCreateBeforeNextBlockLine;
        return;
    }
    line.isBlockLine = true;
    // Drawn now rather than at the next line, because PlaceWallRightOf sizes this line's walls by
    // the new spacer count.
    SetNextBlockLineInterval();
    if (mBlockLineNeedCreateBeforeNextSection <= 0) {
        SetNextSectionInterval();
        line.isSection = true;
        return;
    }
    // The first and the last block line between two sections count as gift lines. With an interval
    // of 4, before runs 4, 3, 2, 1: the 4 equals the interval and the 1 lowers the countdown to 0,
    // so those two qualify.
    const int before = mBlockLineNeedCreateBeforeNextSection--;
    line.isGiftLine = mBlockLineNeedCreateBeforeNextSection == 0 || before == mIntervalBetweenSection;
    const Range wanted = line.setting->BlockInBlockLine();
    PickSpacedColumns(blockIndexes, engine::Random::Range(wanted.min, wanted.max), line.columns);
}

// A tutorial line chooses the food columns; the food follows one or two lines later.
void Spawner::ChooseTutorialFoodColumns(int columns) {
    // The count reaches 0 on the line where ChooseBlockOrFood lays the food, and the line after
    // that draws new columns. A draw of 2 therefore leaves the choosing line and the next one
    // empty and puts food on the third.
    if (guideFoodIdleLine >= 1) {
        --guideFoodIdleLine;
        return;
    }
    foodPosition.clear();
    if (isFirstFoodLine) {
        isFirstFoodLine = false;
        foodPosition.push_back(columns / 2);
    } else {
        PickSpacedColumns(foodPosition, engine::Random::Range(1, 2), columns);
    }
    guideFoodIdleLine = engine::Random::Range(1, 2);
}

// The gift columns of a section may stand side by side.
void Spawner::ChooseGiftColumns(int columns) {
    GiftIndexs.clear();
    FillColumns(canChooseIndex, columns);
    const int gifts = GetGiftCount();
    for (int k = 0; k < gifts && !canChooseIndex.empty(); ++k) {
        const std::int32_t g = PickFrom(canChooseIndex);
        GiftIndexs.push_back(g);
        Erase(canChooseIndex, g);
    }
}

void Spawner::FillColumn(LineState& line, int column) {
    const bool gift = line.isSection && Contains(GiftIndexs, column);
    bool food = false;
    bool block = ChooseBlockOrFood(line, column, food);
    // Holes left on purpose.
    if (block && line.setHole && (line.holeLine || gift)) block = false;
    if (block) PlaceBlock(line, column, gift);
    if (food) PlaceFood(line, column);
    PlaceWallRightOf(line, column);
}

bool Spawner::ChooseBlockOrFood(const LineState& line, int column, bool& food) {
    if (line.inGuide && line.stage != SpawnGuideStage::Block) {
        food = line.foodStage && guideFoodIdleLine == 0 && Contains(foodPosition, column);
        return false;
    }
    // Tested before the stretches, since the first section falls while mIsFirstSection is still
    // set and would otherwise stay without blocks.
    if (line.isSection) return true;
    if (mIsFirstSection) {
        food = std::find(mFirstFoodPosList.begin(), mFirstFoodPosList.end(),
                         std::make_pair(column, mCurrentLineIndex)) != mFirstFoodPosList.end();
        return false;
    }
    // The quiet stretch includes the block line that ends it, which stays empty because
    // AdvanceStretch clears the flag only after the columns are filled.
    if (mIsSecondSection) return false;
    if (line.isBlockLine && Contains(blockIndexes, column)) return true;
    food = engine::Random::Chance(line.setting->FoodProbability());
    return false;
}

void Spawner::PlaceBlock(LineState& line, int column, bool gift) {
    const SpawnSetting& setting = *line.setting;
    // The value is capped where the snake must be able to afford it.
    int lo = line.valueRange.min;
    int hi = line.valueRange.max;
    if (gift || line.isGiftLine || mIsFirstSection) {
        const float rate =
            line.isGiftLine ? setting.BlockLineGiftValueRate() : setting.SectionBlockGiftValueRate();
        // The cast truncates: a rate of 0.5 and a length of 9 cap a range of 1-10 to 1-4. Lowering
        // lo as well keeps the range ordered when the cap falls below it, so a length of 1 gives
        // 0-0 and may make a hole.
        const int cap = line.snake ? static_cast<int>(rate * static_cast<float>(line.snake->SnakeLength()))
                                   : line.valueRange.max;
        lo = std::min(lo, cap);
        hi = std::min(hi, cap);
    }
    int v = engine::Random::Range(lo, hi);
    // At most one hole per line, and only when holes are allowed.
    if (v < 1 && (line.holeMade || !setting.AllowHole())) v = 1;
    if (v <= 0) {
        line.holeMade = true;
        currentLineBlocks[static_cast<std::size_t>(column)].Reset(nullptr);
    } else if (Spawnable* b = TrackBlocks::Current().CreateBlock(v)) {
        const glm::vec3 at = CellPosition(column, mCurrentLineIndex);
        Place(*b, at.x, at.z);
        TrackBlocks::Current().SetBlockPlace(*b, line.isSection, mCurrentLineIndex, column);
        // The column's latest block.
        currentLineBlocks[static_cast<std::size_t>(column)] = b;
        // A slot can still hold a block of an earlier line, so ShowSectionHint needs this mark to
        // tell which are new.
        if (line.trackPlaced) line.placedThisLine[column] = true;
    }
}

void Spawner::PlaceFood(const LineState& line, int column) {
    if (mIsSecondSection || line.noFood || !line.foods) return;
    const Range fv = line.setting->FoodValue();
    if (Food* f = line.foods->CreateFood(engine::Random::Range(fv.min, fv.max))) {
        const glm::vec3 at = CellPosition(column, mCurrentLineIndex);
        Place(*f, at.x, at.z);
        if (line.foodStage) TrackRules::Current().AttachFoodDialog(*f);
    }
}

// A wall in the gap right of the column, over exactly the spacer lines that follow.
void Spawner::PlaceWallRightOf(const LineState& line, int column) {
    // The last column has no gap to its right, and without spacer lines a wall would have no
    // length. The first section is left out because AdvanceStretch replaces its spacer count
    // afterwards, so a wall sized now would not fit. Chance comes last and draws only for gaps
    // that qualify.
    if (!(line.isBlockLine && !line.inGuide && column < line.columns - 1 && !mIsFirstSection &&
          !mIsSecondSection && mLineNeedCreateBeforeNextBlockLine >= 1 &&
          engine::Random::Chance(line.wallChance))) {
        return;
    }
    WallCreator* walls = WallCreator::Instance();
    if (!walls) return;
    const int b = mLineNeedCreateBeforeNextBlockLine;
    if (Wall* wall = walls->CreateWall(b)) {
        const glm::vec3 at = CellPosition(column, mCurrentLineIndex);
        const game::Cell& cell = line.cell;
        // Half a cell reaches the far edge of the block line, and half of b cells more the middle
        // of the spacers: with b = 3 the wall is placed 2 cells past the line's centre.
        Place(*wall, at.x + cell.width * 0.5f,
              at.z + cell.length * 0.5f + cell.length * static_cast<float>(b) * 0.5f);
    }
}

// On the first levels the cheapest block of a section, nearest the snake's head, shows a hint.
// Nearness is measured from the head to the column's centre, so a tie between two equal blocks goes
// to the column the head is over; a head exactly between two keeps the left one.
void Spawner::ShowSectionHint(const LineState& line) {
    if (!(line.isSection && !line.holeMade && TrackRules::Current().CurrentLevel() <= 3 &&
          Game::Instance().GetGameMode() != GameMode::Challenge && line.snake)) {
        return;
    }
    const float headX = SnakePosition(*line.snake).x;
    Spawnable* best = nullptr;
    int bestValue = 0;
    float bestDistance = 0.0f;
    for (int i = 0; i < line.columns; ++i) {
        if (!line.trackPlaced || !line.placedThisLine[i]) continue;
        Spawnable* b = currentLineBlocks[static_cast<std::size_t>(i)].Get();
        if (!b) continue;
        const int value = TrackBlocks::Current().BlockValue(*b);
        const float distance = std::abs(CellPosition(i, mCurrentLineIndex).x - headX);
        if (!best || value < bestValue || (value == bestValue && distance < bestDistance)) {
            best = b;
            bestValue = value;
            bestDistance = distance;
        }
    }
    if (best) TrackBlocks::Current().ShowBlockHint(*best);
}

// Leaves the warm-up stretch after its section and the quiet stretch after its first block line.
void Spawner::AdvanceStretch(const LineState& line) {
    // The new spacer count overwrites the one ChooseLineKind drew for this section. The second
    // test is an else branch because this same line is also a block line and would end the quiet
    // stretch at once.
    if (line.isSection && mIsFirstSection) {
        mIsFirstSection = false;
        mIsSecondSection = true;
        mLineNeedCreateBeforeNextBlockLine = line.setting->SecondSectionInterval();
    } else if (mIsSecondSection && line.isBlockLine) {
        mIsSecondSection = false;
    }
}

}  // namespace game
