// RammedBlock: what the snake needs of a block it rams; the world's blocks implement it. The snake
// holds what it rams as a pooled object: one that is not a RammedBlock reads as an empty block and
// is given back to its pool when broken.
#pragma once

namespace game {

class PoolInstance;

// What the snake needs to know of a block.
struct SnakeBlockFacts {
    int startCollisionSnakeLength = 0;  // the snake's length when it began ramming the block
    int currentLine = -1;               // row the spawner placed it in
    int currentColumn = -1;
    bool inSection = false;     // part of a section of blocks
    bool isDestroying = false;  // breaking now
    int value = 0;              // its number now
};

class RammedBlock {
  public:
    [[nodiscard]] virtual SnakeBlockFacts RamFacts() const = 0;
    // Breaks the block with its effect.
    virtual void BreakWithFX() = 0;
    // Records the snake's length when it begins ramming the block.
    virtual void SetRamStartLength(int length) = 0;

    // The same three for any pooled object the snake rams.
    [[nodiscard]] static SnakeBlockFacts FactsOf(PoolInstance& rammed);
    static void Break(PoolInstance& rammed);
    static void SetStartLength(PoolInstance& rammed, int length);

  protected:
    ~RammedBlock() = default;
};

}  // namespace game
