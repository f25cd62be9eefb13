#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Block;
class Board;

// The passes of the shuffle spell: the kinds of the pieces that were live when it began are dealt
// out again among them, while the pieces themselves stay where they are.
class KindShuffle
{
public:
    explicit KindShuffle(const Board& board);

    // One pass: one of four short sounds (never the last one again), then the kinds shuffled
    // through PxG.random and dealt.
    void pass();

private:
    std::vector<std::shared_ptr<Block>> pieces_;
    std::vector<int32_t> kinds_;
    int32_t lastSound_ = -1;
};
