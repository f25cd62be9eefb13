#pragma once
#include "pxl/PxSprite.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/group/PxTypedGroup.h"

#include <cstdint>
#include <memory>

// How far the heroes have come through the area: a bar with a door at its left end and a party
// marker gliding from the right end towards it.
class ProgressMeter : public pxl::PxTypedGroup<pxl::PxSprite>
{
public:
    static constexpr double BAR_WIDTH = 46;

    std::shared_ptr<pxl::PxSliceSprite> back;
    std::shared_ptr<pxl::PxSprite> cap;
    std::shared_ptr<pxl::PxSprite> party;
    std::shared_ptr<pxl::PxSprite> door;
    // The area the meter crosses (the play state keeps it current); above 4 the door shows the chest
    // frames.
    int32_t whichEnv = -1;

    ProgressMeter(double X, double Y);

    double get_x() const { return x_; }
    double set_x(double value);
    double get_y() const { return y_; }
    double set_y(double value);
    double get_progress() const { return progress_; }
    // Clamps to 0..1, opens the door from 0.9, glides the marker (or pops it up at 0 after it faded).
    double set_progress(double value);

protected:
    double x_ = 0;
    double y_ = 0;
    double progress_ = 0;

    double left() const { return x_ + 7; }
    double right() const { return left() + BAR_WIDTH; }
    double partyX() const;
    void place();
};
