#pragma once
#include "pxl/input/PxInput.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
#include <memory>

namespace displaykit
{
class Event;
}

namespace pxl
{

class PxMouse;

// One button of the mouse: pressed and released by the stage's mouse events, aged once per update
// step by its mouse. It remembers where (screen position in PxG::camera) and when its last press
// was first seen, and records a swipe in PxG::swipes at every release a step sees.
class PxMouseButton : public PxInput<int32_t>, public IPxDestroyable
{
public:
    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;

    // Pooled; overwritten in place at every press, so swipes that share it follow it.
    PxPoint* justPressedPosition;
    int32_t justPressedTimeInTicks = -1;

    // The mouse owns its buttons and outlives them; its enabled switch and positions are read.
    PxMouseButton(int32_t id, PxMouse* mouse);

    // The button of PxG::mouse with that identifier; null for any other value.
    static std::shared_ptr<PxMouseButton> getByID(int32_t id);

    // Press and release, each only while the mouse is enabled; the event is not read.
    void onDown(displaykit::Event* event = nullptr);
    void onUp(displaykit::Event* event = nullptr);

    void update() override;
    // Gives the press point back to the pool; the states stay readable.
    void destroy() override;

private:
    PxMouse* mouse_;
};

} // namespace pxl
