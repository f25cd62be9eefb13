/*
 * Shows a movable window onto a wide sheet of backgrounds. The constructor picks the area's strip,
 * set_progress slides the window along it, and draw copies the window into the sprite's own
 * bitmap. Without the sheet the bitmap stays black and progress is merely stored.
 */
#include "source/Environment.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"

#include <algorithm>
#include <string>

Environment::Environment(double X, double Y, int32_t whichEnv_) : pxl::PxSprite(X, Y), whichEnv(whichEnv_)
{
    makeGraphic(VIEW_WIDTH, VIEW_HEIGHT, 0xFF000000, true, std::string("environment"));
    if (pxl::PxG::bitmap)
        master = pxl::PxG::bitmap->add(std::string("assets/images/environments.png"));
    // The window starts at the right end of the strip; strips are stacked downwards, so area 2
    // begins at y = 2 * VIEW_HEIGHT.
    if (master && master->bitmap)
        cam = Window{static_cast<double>(master->bitmap->get_width() - VIEW_WIDTH),
                     static_cast<double>(VIEW_HEIGHT * whichEnv), static_cast<double>(VIEW_WIDTH),
                     static_cast<double>(VIEW_HEIGHT)};
}

double Environment::set_progress(double value)
{
    progress_ = std::clamp(value, 0.0, 1.0);
    if (!cam || !master || !master->bitmap)
        return progress_;
    const double far = master->bitmap->get_width() - VIEW_WIDTH;
    // Progress 0 jumps straight to the right end; other values slide there.
    if (progress_ == 0)
    {
        cam->x = far;
        return progress_;
    }
    pxl::TweenOptions options;
    options.ease = &pxl::PxEase::backInOut;
    options.type = pxl::PxTween::ONESHOT;
    std::weak_ptr<Environment> weak = std::static_pointer_cast<Environment>(shared_from_this());
    // Starts from the window's present x and moves left as progress grows: with far = 300,
    // progress 0.25 leads to x 225 and 1 leads to 0.
    pxl::PxTween::num(cam->x, far * (1 - progress_), 0.66, options,
                      [weak](double x)
                      {
                          if (auto self = weak.lock(); self && self->cam)
                              self->cam->x = x;
                      });
    return progress_;
}

void Environment::draw()
{
    auto pixels = get_pixels();
    if (cam && master && master->bitmap && pixels)
    {
        pixels->copyPixels(*master->bitmap, displaykit::Rectangle(cam->x, cam->y, cam->width, cam->height),
                           displaykit::Point(0, 0));
        dirty = true;
    }
    pxl::PxSprite::draw();
}
