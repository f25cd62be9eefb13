#include "pxl/PxSubState.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"

namespace pxl
{

PxSubState::PxSubState(uint32_t bgColor) : PxState(0)
{
    // Integration: under tile rendering the substate makes its PxBGSprite here (a one-pixel
    // graphic stretched over each camera's view); set_bgColor writes the colour into its pixel.
    set_bgColor(bgColor);
}

uint32_t PxSubState::set_bgColor(uint32_t color)
{
    _bgColor = color;
    return color;
}

void PxSubState::close()
{
    std::shared_ptr<PxState> parent = _parentState.lock();
    if (parent && parent->subState.get() == this)
        parent->closeSubState();
}

void PxSubState::draw()
{
    std::shared_ptr<PxCameraList> list = get_cameras();
    if (list)
        for (size_t i = 0; i < list->size(); ++i)
        {
            std::shared_ptr<PxCamera> camera = (*list)[i];
            if (!camera)
                continue;
            if (PxG::renderBlit)
                camera->fill(_bgColor, true, 1.0);
            // Stands in for the background sprite until sprites exist: the same colour over the
            // camera's whole view, on visible, existing cameras. Integration: _bgSprite->draw().
            else if (camera->visible && camera->exists)
                camera->fill(_bgColor & 0xFFFFFF, true, double((_bgColor >> 24) & 0xFF) / 255.0);
        }
    PxState::draw();
}

void PxSubState::destroy()
{
    PxState::destroy();
    closeCallback = nullptr;
    openCallback = nullptr;
    _parentState.reset();
}

} // namespace pxl
