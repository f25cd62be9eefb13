#pragma once
#include "pxl/text/PxBitmapText.h"

#include <cstdint>

// The score in the top-right corner: rolls up towards showAmount, never down.
class ScoreDisplay : public pxl::PxBitmapText
{
    RT_CLASS(ScoreDisplay, pxl::PxBitmapText, "ScoreDisplay")

public:
    int32_t showAmount = 0;

    ScoreDisplay();
    void changeAmount(int32_t amount) { showAmount = amount; }
    // Each step adds the largest power of ten, up to a million, not above the remaining difference.
    void update(double elapsed) override;
};
