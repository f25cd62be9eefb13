#pragma once
#include "pxl/graphics/tile/PxDrawItemType.h"

#include "displaykit/display/BlendMode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace displaykit
{
struct ColorTransform;
}

namespace pxl
{

class PxCamera;
class PxFrame;
class PxGraphic;
class PxMatrix;

// One batch of a camera's draw stack: everything in it samples one graphic with one set of render
// settings, so it reaches the platform as one draw call. Items live for the whole run: they move
// between a camera's stack (linked through `next` in draw order and `nextTyped` per kind) and the
// free lists shared by all cameras.
class PxDrawBaseItem
{
public:
    // Item renders that drew something in the current frame; the frame loop zeroes it.
    static inline int32_t drawCalls = 0;

    // Blend modes are told apart by `blend`; the number is the same for all of them.
    static int32_t blendToInt(std::optional<displaykit::BlendMode>) { return 0; }

    PxDrawBaseItem() = default;
    virtual ~PxDrawBaseItem() = default;
    PxDrawBaseItem(const PxDrawBaseItem&) = delete;
    PxDrawBaseItem& operator=(const PxDrawBaseItem&) = delete;

    // The next older item of the same kind on the camera, or the next item of a free list.
    std::shared_ptr<PxDrawBaseItem> nextTyped;
    // The next item in draw order on the camera's stack.
    std::shared_ptr<PxDrawBaseItem> next;
    std::shared_ptr<PxGraphic> graphics;
    bool antialiasing = false;
    bool colored = false;
    bool hasColorOffsets = false;
    int32_t blending = 0;
    std::optional<displaykit::BlendMode> blend;
    PxDrawItemType type = PxDrawItemType::TILES;

    // Drops the graphic and the links; the other settings stay until the next batch overwrites them.
    virtual void reset();
    virtual void dispose();
    // Counts one draw call.
    virtual void render(PxCamera& camera);
    virtual void addQuad(const PxFrame& frame, const PxMatrix& matrix,
                         const displaykit::ColorTransform* transform = nullptr);
    virtual int32_t get_numVertices() const { return 0; }
    virtual int32_t get_numTriangles() const { return 0; }
};

} // namespace pxl
