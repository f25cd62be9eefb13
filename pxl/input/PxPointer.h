#pragma once
#include "pxl/math/PxPoint.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pxl
{

class PxBasic;
class PxCamera;

// The position of one pointing device in three spaces: the global screen (game pixels from the
// game area's top-left corner), a camera's screen (its view, zoom applied) and a camera's world
// (screen plus scroll). The stored fields are for PxG::camera and change only when the position is
// fed in; the conversions read a camera's current values.
class PxPointer
{
public:
    // World position in PxG::camera, truncated toward zero.
    int32_t x = 0;
    int32_t y = 0;
    // Screen position in PxG::camera, truncated toward zero.
    int32_t screenX = 0;
    int32_t screenY = 0;
    int32_t _globalScreenX = 0;
    int32_t _globalScreenY = 0;

    // Scratch point of every pointer (plain, never pooled, made at first use): its value after a
    // call is unspecified.
    static PxPoint* get_cachedPoint();

    PxPointer() = default;
    virtual ~PxPointer() = default;

    // Without a camera PxG::camera is used (none at all: the global screen, unzoomed); without a
    // point a pooled one is taken, which the caller gives back. Results are not rounded.
    PxPoint* getScreenPosition(std::shared_ptr<PxCamera> camera = nullptr, PxPoint* point = nullptr) const;
    PxPoint* getWorldPosition(std::shared_ptr<PxCamera> camera = nullptr, PxPoint* point = nullptr) const;
    PxPoint* getPositionInCameraView(std::shared_ptr<PxCamera> camera = nullptr,
                                     PxPoint* point = nullptr) const;
    // The stored world position (x, y).
    PxPoint* getPosition(PxPoint* point = nullptr) const;

    // Whether the pointer lies over the object or over any existing member of the group (nested
    // groups included; every member is tested). Null or a non-object answers false.
    bool overlaps(const std::shared_ptr<PxBasic>& objectOrGroup,
                  const std::shared_ptr<PxCamera>& camera = nullptr) const;

    // Device pixels from the game area's top-left corner, divided by the scale mode's scale.
    // While the scale mode has no usable scale (a stage of zero size) the position stays as it is.
    void setGlobalScreenPositionUnsafe(double newX, double newY);
    // Recomputes x, y, screenX and screenY for PxG::camera from the global screen position.
    void updatePositions();

    std::string toString() const;

    // Truncation toward zero that saturates at the Int range; NaN gives 0.
    static int32_t truncate(double value);
};

} // namespace pxl
