#pragma once
#include "pxl/PxSubState.h"

#include <cstdint>
#include <memory>

class BitmapTextStandIn;

// Integration: stand-in for the game-over screen: a dimmed overlay that says how the game ended
// and shows the final score. It stays open; the real screen takes the initials and moves on.
class GameOverStandIn : public pxl::PxSubState
{
public:
    GameOverStandIn(bool won, int32_t score);
    void create() override;

    bool won;
    int32_t score;
    std::shared_ptr<BitmapTextStandIn> title;
};
