#include "game/world/world_links.h"

#include "game/world/block.h"
#include "game/world/block_creator.h"

namespace game {

namespace {
// The machines come from the death-block pool.
Spawnable* DefaultCreateBlock(int value) {
    DeathBlockCreator* creator = DeathBlockCreator::Instance();
    return creator ? creator->CreateDeathBlock(value) : nullptr;
}
void DefaultSetBlockPlace(Spawnable& s, bool inSection, int line, int column) {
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

Spawnable* (*WorldLinks::CreateBlock)(int) = DefaultCreateBlock;
void (*WorldLinks::SetBlockPlace)(Spawnable&, bool, int, int) = DefaultSetBlockPlace;
int (*WorldLinks::BlockValue)(const Spawnable&) = DefaultBlockValue;
void (*WorldLinks::ShowBlockHint)(Spawnable&) = DefaultShowBlockHint;

void WorldLinks::Reset() {
    CreateBlock = DefaultCreateBlock;
    SetBlockPlace = DefaultSetBlockPlace;
    BlockValue = DefaultBlockValue;
    ShowBlockHint = DefaultShowBlockHint;
}

}  // namespace game
