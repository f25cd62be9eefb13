#pragma once
#include <cstdint>
#include <memory>

namespace pxl
{

class PxCamera;
class PxSprite;
class PxTileblock;
template <typename T> class PxTypedGroup;

// Pixel-exact overlap tests of sprites as drawn, and walls around a camera. Main thread only.
class PxCollision
{
public:
    // True when both sprites have a pixel at the same place on the camera's screen (PxG::camera when
    // null) whose alpha is at least alphaTolerance in both. Each sprite's current frame pixels are
    // placed at its position less its offset and its camera scroll; the scale is not applied. A
    // rotated sprite (any angle but 0) is tested inside the square that holds its frame at every
    // angle around its origin. Overlaps under one pixel on either axis never collide.
    static bool pixelPerfectCheck(const std::shared_ptr<PxSprite>& contact,
                                  const std::shared_ptr<PxSprite>& target, int32_t alphaTolerance = 1,
                                  std::shared_ptr<PxCamera> camera = nullptr);
    // True when the world point lies in the sprite's box (edges included) and the frame pixel at the
    // point's distance from the sprite's position has at least that alpha (times the sprite's alpha
    // under tile rendering). Pixels beyond the frame read as 0.
    static bool pixelPerfectPointCheck(int32_t pointX, int32_t pointY,
                                       const std::shared_ptr<PxSprite>& target, int32_t alphaTolerance = 1);
    // Four transparent, inactive, immovable walls of the given thickness (left, right, top, bottom)
    // around the camera's area, or along its inner edge; optionally the world bounds become the
    // walled area. The group is added to nothing.
    static std::shared_ptr<PxTypedGroup<PxTileblock>>
    createCameraWall(const std::shared_ptr<PxCamera>& camera, bool placeOutside, int32_t thickness,
                     bool adjustWorldBounds = false);
};

} // namespace pxl
