/*
 * Draws the dimming layer and the triangle as vector shapes and adds the logo as a child. The
 * constructor already draws once, while init adds the logo and hides the screen. Each draw starts
 * from cleared shapes and the current stage size, taken as 0 by 0 without a stage.
 */
#include "pxl/system/ui/PxFocusLostScreen.h"

#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/PxAssets.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"

#include "displaykit/display/Stage.h"

#include <algorithm>

namespace pxl
{

PxFocusLostScreen::PxFocusLostScreen(rt::MakeToken)
{
    draw();
}

void PxFocusLostScreen::init()
{
    auto logo = displaykit::Sprite::create();
    PxAssets::drawLogo(*logo->graphics);
    // drawLogo fills a 100 by 100 square: the logo covers 20 by 20 pixels from (5, 5).
    logo->scaleX = logo->scaleY = 0.2;
    logo->x = 5;
    logo->y = 5;
    logo->alpha = 0.35;
    addChild(logo);
    visible = false;
}

void PxFocusLostScreen::draw()
{
    const std::shared_ptr<displaykit::Stage> stage = PxG::get_stage();
    const int32_t w = stage ? stage->get_stageWidth() : 0;
    const int32_t h = stage ? stage->get_stageHeight() : 0;

    graphics->clear();
    graphics->moveTo(0, 0);
    graphics->beginFill(0x000000, 0.5);
    graphics->drawRect(0, 0, w, h);
    graphics->endFill();

    const int32_t halfWidth = int32_t(w * 0.5);
    const int32_t halfHeight = int32_t(h * 0.5);
    // On an 800 by 600 stage this is min(400, 300) / 3 = 100: the triangle spans x 300 to 500 and
    // y 200 to 400.
    const int32_t size = int32_t(std::min(halfWidth, halfHeight) / 3);
    graphics->moveTo(halfWidth - size, halfHeight - size);
    graphics->beginFill(0xFFFFFF, 0.65);
    graphics->lineTo(halfWidth + size, halfHeight);
    graphics->lineTo(halfWidth - size, halfHeight + size);
    graphics->lineTo(halfWidth - size, halfHeight - size);
    graphics->endFill();

    if (const auto& mode = PxG::get_scaleMode())
    {
        // The parent game object sits at the scale mode's offset; the negative cancels it.
        x = -mode->offset->get_x();
        y = -mode->offset->get_y();
    }
}

} // namespace pxl
