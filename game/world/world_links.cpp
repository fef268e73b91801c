/*
 * Defines the table of function pointers with a default behind each entry, so callers need no null
 * check before an owner has set its own. The level and tutorial defaults give fixed or computed
 * values or do nothing, while the block defaults go to DeathBlockCreator and cast back to Block. A
 * new entry needs its default both in its definition and in Reset.
 */
#include "game/world/world_links.h"

#include <algorithm>

#include "game/world/block.h"
#include "game/world/block_creator.h"

namespace game {

namespace {
int DefaultCurrentLevel() { return 1; }
// Level mode's own rule (30 rows and 5 more per level, at most 80) for a game without it.
int DefaultLevelMaxLine() { return std::min(30 + 5 * WorldLinks::CurrentLevel(), 80); }
void DefaultSetCurrentLevelMaxLine(int) {}
int DefaultFinishLineOffset() { return 0; }
void DefaultFinishLevel() {}
SpawnGuideStage DefaultGuideStage() { return SpawnGuideStage::Inactive; }
void DefaultAttachGuideTip(Food&) {}
int DefaultCurrentSceneId() { return 0; }
// The machines come from the death-block pool.
Spawnable* DefaultCreateBlock(int value) {
    DeathBlockCreator* creator = DeathBlockCreator::Instance();
    return creator ? creator->CreateDeathBlock(value) : nullptr;
}
void DefaultSetBlockPlace(Spawnable& s, bool inSection, int line, int column) {
    // The pointer form of the cast gives null for a spawnable that is no Block, which then passes
    // through unchanged.
    if (auto* b = dynamic_cast<Block*>(&s)) {
        b->InSection = inSection;
        b->CurrentLine = line;
        b->CurrentColumn = column;
    }
}
int DefaultBlockValue(const Spawnable& s) {
    const auto* b = dynamic_cast<const Block*>(&s);
    return b ? b->Value() : 0;
}
void DefaultShowBlockHint(Spawnable& s) {
    if (auto* b = dynamic_cast<Block*>(&s)) b->ShowHintState();
}
}  // namespace

// Function addresses are constant initialisers, so the entries are already set when other files'
// static constructors run.
int (*WorldLinks::CurrentLevel)() = DefaultCurrentLevel;
// The default reads the level through the table, so replacing CurrentLevel alone changes it: level
// 1 gives 35 rows, level 10 and above 80.
int (*WorldLinks::LevelMaxLine)() = DefaultLevelMaxLine;
void (*WorldLinks::SetCurrentLevelMaxLine)(int) = DefaultSetCurrentLevelMaxLine;
int (*WorldLinks::FinishLineOffset)() = DefaultFinishLineOffset;
void (*WorldLinks::FinishLevel)() = DefaultFinishLevel;
SpawnGuideStage (*WorldLinks::GuideStage)() = DefaultGuideStage;
void (*WorldLinks::AttachGuideTip)(Food&) = DefaultAttachGuideTip;
int (*WorldLinks::CurrentSceneId)() = DefaultCurrentSceneId;
Spawnable* (*WorldLinks::CreateBlock)(int) = DefaultCreateBlock;
void (*WorldLinks::SetBlockPlace)(Spawnable&, bool, int, int) = DefaultSetBlockPlace;
int (*WorldLinks::BlockValue)(const Spawnable&) = DefaultBlockValue;
void (*WorldLinks::ShowBlockHint)(Spawnable&) = DefaultShowBlockHint;

// Restores the whole table, not just one owner's part, so an owner that stays must set its entries
// again afterwards.
void WorldLinks::Reset() {
    CurrentLevel = DefaultCurrentLevel;
    LevelMaxLine = DefaultLevelMaxLine;
    SetCurrentLevelMaxLine = DefaultSetCurrentLevelMaxLine;
    FinishLineOffset = DefaultFinishLineOffset;
    FinishLevel = DefaultFinishLevel;
    GuideStage = DefaultGuideStage;
    AttachGuideTip = DefaultAttachGuideTip;
    CurrentSceneId = DefaultCurrentSceneId;
    CreateBlock = DefaultCreateBlock;
    SetBlockPlace = DefaultSetBlockPlace;
    BlockValue = DefaultBlockValue;
    ShowBlockHint = DefaultShowBlockHint;
}

}  // namespace game
