/*
 * Answers block requests through whichever instance Current returns. The built-in methods take
 * blocks from DeathBlockCreator and cast each Spawnable back to Block, so a spawnable of another
 * type is left alone or counts as value 0.
 */
#include "game/world/track_blocks.h"

#include "game/world/block.h"
#include "game/world/block_creator.h"

namespace game {

namespace {
TrackBlocks* sInstalled = nullptr;
}  // namespace

Spawnable* TrackBlocks::CreateBlock(int value) {
    DeathBlockCreator* creator = DeathBlockCreator::Instance();
    return creator ? creator->CreateDeathBlock(value) : nullptr;
}

void TrackBlocks::SetBlockPlace(Spawnable& s, bool inSection, int line, int column) {
    if (auto* b = dynamic_cast<Block*>(&s)) {
        b->InSection = inSection;
        b->CurrentLine = line;
        b->CurrentColumn = column;
    }
}

int TrackBlocks::BlockValue(const Spawnable& s) const {
    const auto* b = dynamic_cast<const Block*>(&s);
    return b ? b->Value() : 0;
}

void TrackBlocks::ShowBlockHint(Spawnable& s) {
    if (auto* b = dynamic_cast<Block*>(&s)) b->ShowHintState();
}

TrackBlocks& TrackBlocks::Current() {
    static TrackBlocks builtIn;
    return sInstalled ? *sInstalled : builtIn;
}

void TrackBlocks::Install(TrackBlocks* blocks) {
    // Only the pointer is kept, so the object must outlive its installation.
    sInstalled = blocks;
}

}  // namespace game
