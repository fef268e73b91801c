#include "game/world/world_links.h"

#include <algorithm>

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
Spawnable* DefaultCreateBlock(int) { return nullptr; }
void DefaultSetBlockPlace(Spawnable&, bool, int, int) {}
int DefaultBlockValue(const Spawnable&) { return 0; }
void DefaultShowBlockHint(Spawnable&) {}
}  // namespace

int (*WorldLinks::CurrentLevel)() = DefaultCurrentLevel;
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
