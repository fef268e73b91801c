// TrackBlocks: where the spawner takes the machines it lays and what it asks of them. The built-in
// answers use the death-block pool and its blocks; track tests install stand-ins to see what the
// spawner decided without building real machines.
#pragma once

namespace game {

class Spawnable;

class TrackBlocks {
  public:
    virtual ~TrackBlocks() = default;

    // A machine of the given value, or null.
    virtual Spawnable* CreateBlock(int value);
    // Records where the spawner put the block.
    virtual void SetBlockPlace(Spawnable& block, bool inSection, int line, int column);
    [[nodiscard]] virtual int BlockValue(const Spawnable& block) const;
    // The block shows its hint state.
    virtual void ShowBlockHint(Spawnable& block);

    // The installed blocks, or the built-in ones.
    [[nodiscard]] static TrackBlocks& Current();
    // blocks stays installed until replaced; null puts the built-in ones back.
    static void Install(TrackBlocks* blocks);
};

}  // namespace game
