#pragma once
#include "pxl/PxSprite.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace pxl
{
class PxGraphic;
}

// The area view: a 60 by 16 window onto the current area's strip of the scenery sheet. As the
// hero walks, the window slides from the strip's right end to its left end. Each view has its own
// image, overwritten from the sheet at every draw, so two views can show two areas at once.
class Environment : public pxl::PxSprite
{
public:
    static constexpr int32_t VIEW_WIDTH = 60;
    static constexpr int32_t VIEW_HEIGHT = 16;

    struct Window
    {
        double x = 0, y = 0, width = 0, height = 0;
    };

    std::shared_ptr<pxl::PxGraphic> master;
    std::optional<Window> cam;
    int32_t whichEnv = 0;

    Environment(double X = 0, double Y = 0, int32_t whichEnv = 0);

    double get_progress() const { return progress_; }
    // Clamps to 0..1. At 0 (or below) the window jumps back to the strip's right end; otherwise
    // it slides to its place over 0.66 seconds.
    double set_progress(double value);
    void draw() override;

protected:
    double progress_ = 0;
};
