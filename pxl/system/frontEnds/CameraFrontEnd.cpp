/*
 * Keeps the game's cameras in one shared list and runs the frame's camera passes over it. add puts
 * a camera's sprite into the game object and its entry into the list; remove undoes both, and
 * reset starts over with one main camera. A drawn frame goes through lock, which clears and fills,
 * then render, which does work under tile rendering only, then unlock, which adds the effects.
 * lock and unlock branch on the render mode, since blitting works on pixel buffers and tiles on
 * draw stacks.
 */
#include "pxl/system/frontEnds/CameraFrontEnd.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/PxSprite.h"
#include "pxl/graphics/tile/PxDrawBaseItem.h"
#include "runtime/Make.h"

#include <algorithm>

namespace pxl
{

CameraFrontEnd::CameraFrontEnd()
{
    // Shares the pointer, not a copy, so cameras added or removed later show up in the default
    // cameras without another assignment.
    PxCamera::defaultCameras = list;
}

uint32_t CameraFrontEnd::get_bgColor() const
{
    return PxG::camera ? PxG::camera->bgColor : 0xFF000000u;
}

uint32_t CameraFrontEnd::set_bgColor(uint32_t color)
{
    for (size_t i = 0; i < list->size(); ++i)
        if (auto& camera = (*list)[i])
            camera->bgColor = color;
    return color;
}

std::shared_ptr<PxCamera> CameraFrontEnd::add(const std::shared_ptr<PxCamera>& camera)
{
    if (!camera)
        return camera;
    // Inserting at the input container's own index pushes the container up by one. With the
    // container at 2, this sprite takes 2 and the container moves to 3, where the next camera's
    // sprite will go: above this one, still below input.
    if (PxG::game && camera->nativeSprite)
        PxG::game->addChildAt(camera->nativeSprite, PxG::game->getChildIndex(PxG::game->inputContainer()));
    list->push_back(camera);
    camera->ID = int32_t(list->size()) - 1;
    // Dispatched last, so listeners find the camera already listed and numbered.
    cameraAdded.dispatch(camera);
    return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<PxCamera>& camera, bool destroy)
{
    if (!camera)
        return;
    auto at = std::find(list->begin(), list->end(), camera);
    if (at == list->end())
        return;
    if (PxG::game && camera->nativeSprite && camera->nativeSprite->get_parent() == PxG::game.get())
        PxG::game->removeChild(camera->nativeSprite);
    list->erase(at);
    // Closes the gap in the numbering: when the middle one of IDs 0, 1 and 2 goes, the last
    // becomes 1. Without tile rendering the remaining IDs keep their values.
    if (PxG::renderTile)
        for (size_t i = 0; i < list->size(); ++i)
            (*list)[i]->ID = int32_t(i);
    if (destroy)
        camera->destroy();
    cameraRemoved.dispatch(camera);
}

void CameraFrontEnd::reset(std::shared_ptr<PxCamera> newCamera)
{
    while (!list->empty())
        remove(list->front(), true);
    if (!newCamera)
        newCamera = rt::make<PxCamera>(0, 0, PxG::width, PxG::height);
    PxG::camera = add(newCamera);
    newCamera->ID = 0;
    // Points the defaults back at this list, in case other code has assigned a different one since
    // construction.
    PxCamera::defaultCameras = list;
}

void CameraFrontEnd::update(double elapsed)
{
    for (size_t i = 0; i < list->size(); ++i)
    {
        // The local copy keeps the camera alive through its own update, even if that takes it off
        // the list.
        std::shared_ptr<PxCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->active)
            camera->update(elapsed);
    }
}

void CameraFrontEnd::lock()
{
    for (size_t i = 0; i < list->size(); ++i)
    {
        std::shared_ptr<PxCamera> camera = (*list)[i];
        if (!camera || !camera->exists || !camera->visible)
            continue;
        if (PxG::renderBlit)
        {
            // The size check precedes lock and fill, so both work on the buffer as the check
            // leaves it.
            camera->checkResize();
            if (useBufferLocking && camera->buffer)
                camera->buffer->lock();
            camera->fill(camera->bgColor, camera->useBgAlphaBlending);
            if (camera->screen)
                camera->screen->dirty = true;
        }
        else
        {
            camera->clearDrawStack();
            if (camera->canvas)
                camera->canvas->graphics->clear();
            // The tile fill takes colour and opacity apart: 0x80FF0000 becomes colour 0xFF0000 and
            // alpha 128 / 255, about 0.5.
            camera->fill(camera->bgColor & 0xFFFFFF, camera->useBgAlphaBlending,
                         double((camera->bgColor >> 24) & 0xFF) / 255.0);
        }
    }
}

void CameraFrontEnd::render()
{
    if (!PxG::renderTile)
        return;
    // The count is the frame's: it restarts with the frame's batches.
    PxDrawBaseItem::drawCalls = 0;
    for (size_t i = 0; i < list->size(); ++i)
    {
        std::shared_ptr<PxCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->visible)
            camera->render();
    }
}

void CameraFrontEnd::unlock()
{
    for (size_t i = 0; i < list->size(); ++i)
    {
        std::shared_ptr<PxCamera> camera = (*list)[i];
        if (!camera || !camera->exists || !camera->visible)
            continue;
        // Effects go on top of what the state drew, and before the unlock, so a locked buffer is
        // still locked while they are drawn.
        camera->drawFX();
        if (PxG::renderBlit)
        {
            if (useBufferLocking && camera->buffer)
                camera->buffer->unlock();
            if (camera->screen)
                camera->screen->dirty = true;
        }
    }
}

void CameraFrontEnd::flash(uint32_t color, double duration, const std::function<void()>& onComplete,
                           bool force)
{
    for (size_t i = 0; i < list->size(); ++i)
        if (std::shared_ptr<PxCamera> camera = (*list)[i])
            camera->flash(color, duration, onComplete, force);
}

void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn,
                          const std::function<void()>& onComplete, bool force)
{
    for (size_t i = 0; i < list->size(); ++i)
        if (std::shared_ptr<PxCamera> camera = (*list)[i])
            camera->fade(color, duration, fadeIn, onComplete, force);
}

void CameraFrontEnd::shake(double intensity, double duration, const std::function<void()>& onComplete,
                           bool force, PxAxes axes)
{
    for (size_t i = 0; i < list->size(); ++i)
        if (std::shared_ptr<PxCamera> camera = (*list)[i])
            camera->shake(intensity, duration, onComplete, force, axes);
}

void CameraFrontEnd::resize()
{
    // No flags are tested, so a hidden or inactive camera is told of the new size too.
    for (size_t i = 0; i < list->size(); ++i)
        if (std::shared_ptr<PxCamera> camera = (*list)[i])
            camera->onResize();
}

} // namespace pxl
