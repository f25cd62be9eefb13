/*
 * Keeps a substate's background colour in two places, _bgColor for blitting and one pixel of the
 * background sprite for tiles, and paints it beneath the members. Closing goes through the parent,
 * held weakly.
 */
#include "pxl/PxSubState.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/system/PxBGSprite.h"
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/BitmapData.h"
#include "runtime/Make.h"

namespace pxl
{

PxSubState::PxSubState(uint32_t bgColor) : PxState(0)
{
    if (PxG::renderTile)
        _bgSprite = rt::make<PxBGSprite>();
    // Must follow the sprite's creation: an earlier call would leave its pixel without the colour.
    set_bgColor(bgColor);
}

uint32_t PxSubState::set_bgColor(uint32_t color)
{
    _bgColor = color;
    if (_bgSprite)
        if (auto pixels = _bgSprite->get_pixels())
            pixels->setPixel32(0, 0, color);
    return color;
}

void PxSubState::close()
{
    std::shared_ptr<PxState> parent = _parentState.lock();
    // A late close from a substate already replaced must not close its successor.
    if (parent && parent->subState.get() == this)
        parent->closeSubState();
}

void PxSubState::draw()
{
    if (PxG::renderBlit)
    {
        std::shared_ptr<PxCameraList> list = get_cameras();
        if (list)
            for (size_t i = 0; i < list->size(); ++i)
                if (std::shared_ptr<PxCamera> camera = (*list)[i])
                    camera->fill(_bgColor, true, 1.0);
    }
    else if (_bgSprite)
        _bgSprite->draw();
    PxState::draw();
}

void PxSubState::destroy()
{
    PxState::destroy();
    _bgSprite = PxDestroyUtil::destroy(_bgSprite);
    closeCallback = nullptr;
    openCallback = nullptr;
    _parentState.reset();
}

} // namespace pxl
