#pragma once
#include "pxl/PxSprite.h"

#include <memory>

class PlayState;

// The strip that shows the play state's monster queue: up to 20 squares of 2 by 2 pixels, 3 pixels
// apart, in each monster's colour, the front at the left. Repainted every frame.
class MonsterQueue : public pxl::PxSprite
{
public:
    static constexpr int32_t SHOWN = 20;

    std::weak_ptr<PlayState> parent;

    explicit MonsterQueue(std::weak_ptr<PlayState> parent);
    void update(double elapsed) override;
};
