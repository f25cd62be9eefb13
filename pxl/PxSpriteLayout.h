#pragma once
#include "pxl/PxSprite.h"
#include "pxl/PxSpriteLayoutChecked.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace pxl
{

// The cache lines of a sprite that the frame's two passes touch, the one table the layout is held
// to. The fields of PxBasic, PxObject and PxSprite are declared in the order of the passes that read
// them (see PxObject), the hints (prefetchForUpdate, prefetchForDraw) ask for these lines, and the
// memory-traffic benchmark (bench/peers/lines_ref) touches them. Each hot field below is checked at
// compile time to lie on the lines it names, every line a pass reads holds one of its fields, and
// the hints' spans begin and end on the pass's lines; tests/pxl/PxSpriteLayoutTest.cpp checks the
// same on a sprite the engine has made. When a check fails, a field has moved: trace a sprite again
// (valgrind lackey, see lines_ref's header) and put the new lines here, nowhere else. The checks run
// in the build the table was traced in (PxSpriteLayoutChecked.h); other builds only read the lines.
struct PxSpriteLayout
{
    static constexpr size_t LINE = 64;
    // Lines of the sprite (its size over a line; the class's alignment starts it on one).
    static constexpr size_t LINES = 20;

    struct Pass
    {
        std::array<uint8_t, 7> reads;
        std::array<uint8_t, 2> writes;
        size_t writeCount;
    };
    // The update reads the flags (line 0), the motion and the position, and the animation
    // controller's pointer; it writes last, x and y.
    static constexpr Pass UPDATE{{0, 2, 3, 4, 5, 6, 7}, {2, 6}, 2};
    // The draw reads the flags, the position, the screen-position scratch, the offset, scale, size,
    // alpha, blend, drawn frame and the plain-copy record up to its epoch; it writes its point.
    static constexpr Pass DRAW{{0, 6, 7, 8, 9, 10, 11}, {6, 0}, 1};

    enum Use : uint8_t
    {
        UPDATE_READS = 1,
        UPDATE_WRITES = 2,
        DRAW_READS = 4,
        DRAW_WRITES = 8,
    };
    struct Field
    {
        const char* name;
        size_t offset;
        size_t size;
        uint8_t firstLine;
        uint8_t lastLine;
        uint8_t uses;
    };

    static constexpr bool holds(const Pass& pass, size_t line, bool write)
    {
        if (write)
        {
            for (size_t i = 0; i < pass.writeCount; ++i)
                if (pass.writes[i] == line)
                    return true;
            return false;
        }
        for (uint8_t read : pass.reads)
            if (read == line)
                return true;
        return false;
    }

// offsetof on a class that is not standard-layout (virtual functions, fields in several classes) is
// only conditionally supported, and GCC warns of it (-Winvalid-offsetof). GCC and Clang give the
// true offset for a class without virtual bases, as these are, so the warning is silenced here only.
#if PXL_SPRITE_LAYOUT_CHECKED
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define PXL_SPRITE_FIELD(field, bytes, first, last, uses)                                                    \
    Field                                                                                                    \
    {                                                                                                        \
#field, offsetof(PxSprite, field), bytes, first, last, uses                                          \
    }
    // The fields the passes read, with the lines they lie on. A pointer read through a shared
    // pointer counts its first word only (the count's pointer is not read).
    static constexpr std::array FIELDS{
        PXL_SPRITE_FIELD(active, 1, 0, 0, UPDATE_READS),
        PXL_SPRITE_FIELD(visible, 1, 0, 0, DRAW_READS),
        PXL_SPRITE_FIELD(exists, 1, 0, 0, UPDATE_READS | DRAW_READS),
        PXL_SPRITE_FIELD(lastHeld_, sizeof(PxPoint), 2, 2, UPDATE_READS | UPDATE_WRITES),
        PXL_SPRITE_FIELD(velocityHeld_, sizeof(PxPoint), 2, 2, UPDATE_READS),
        PXL_SPRITE_FIELD(accelerationHeld_, sizeof(PxPoint), 3, 3, UPDATE_READS),
        PXL_SPRITE_FIELD(dragHeld_, sizeof(PxPoint), 3, 3, UPDATE_READS),
        PXL_SPRITE_FIELD(maxVelocityHeld_, sizeof(PxPoint), 4, 4, UPDATE_READS),
        PXL_SPRITE_FIELD(last, sizeof(PxPoint*), 4, 4, UPDATE_READS),
        PXL_SPRITE_FIELD(maxVelocity, sizeof(PxPoint*), 5, 5, UPDATE_READS),
        PXL_SPRITE_FIELD(angularVelocity, sizeof(double), 5, 5, UPDATE_READS),
        PXL_SPRITE_FIELD(touching, sizeof(int32_t), 5, 5, UPDATE_READS),
        PXL_SPRITE_FIELD(path_, sizeof(void*), 5, 5, UPDATE_READS),
        PXL_SPRITE_FIELD(x_, sizeof(double), 6, 6, UPDATE_READS | UPDATE_WRITES | DRAW_READS),
        PXL_SPRITE_FIELD(y_, sizeof(double), 6, 6, UPDATE_READS | UPDATE_WRITES | DRAW_READS),
        PXL_SPRITE_FIELD(angle_, sizeof(double), 6, 6, UPDATE_READS | DRAW_READS),
        PXL_SPRITE_FIELD(moves_, 1, 6, 6, UPDATE_READS),
        PXL_SPRITE_FIELD(pixelPerfectRender_, sizeof(std::optional<bool>), 6, 6, UPDATE_READS | DRAW_READS),
        PXL_SPRITE_FIELD(pointHeld_, sizeof(PxPoint), 6, 6, DRAW_READS | DRAW_WRITES),
        PXL_SPRITE_FIELD(scrollFactor, sizeof(PxPoint*), 7, 7, DRAW_READS),
        PXL_SPRITE_FIELD(_point, sizeof(PxPoint*), 7, 7, DRAW_READS),
        PXL_SPRITE_FIELD(scrollFactorHeld_, sizeof(PxPoint), 7, 7, DRAW_READS),
        PXL_SPRITE_FIELD(idleAnimation_, sizeof(void*), 7, 7, UPDATE_READS),
        PXL_SPRITE_FIELD(animation, sizeof(void*), 7, 7, UPDATE_READS),
        PXL_SPRITE_FIELD(offsetHeld_, sizeof(PxPoint), 8, 8, DRAW_READS),
        PXL_SPRITE_FIELD(scaleHeld_, sizeof(PxPoint), 8, 9, DRAW_READS),
        PXL_SPRITE_FIELD(framePixels, sizeof(void*), 9, 9, DRAW_READS),
        PXL_SPRITE_FIELD(frameWidth, sizeof(int32_t), 9, 9, DRAW_READS),
        PXL_SPRITE_FIELD(offset, sizeof(PxPoint*), 9, 9, DRAW_READS),
        PXL_SPRITE_FIELD(scale, sizeof(PxPoint*), 9, 9, DRAW_READS),
        PXL_SPRITE_FIELD(alpha_, sizeof(double), 9, 9, DRAW_READS),
        PXL_SPRITE_FIELD(blend_, sizeof(std::optional<displaykit::BlendMode>), 10, 10, DRAW_READS),
        PXL_SPRITE_FIELD(_frame, sizeof(void*), 10, 10, DRAW_READS),
        PXL_SPRITE_FIELD(_nativeRect, sizeof(displaykit::Rectangle), 10, 10, DRAW_READS),
        PXL_SPRITE_FIELD(plainCopy_.source, sizeof(void*), 10, 10, DRAW_READS),
        PXL_SPRITE_FIELD(plainCopy_.epoch, sizeof(uint64_t), 11, 11, DRAW_READS),
    };
    // The ends of the hints' spans (PxObject's and PxSprite's prefetchForUpdate / prefetchForDraw).
    static constexpr size_t UPDATE_SPAN_FIRST = offsetof(PxSprite, lastHeld_);
    static constexpr size_t UPDATE_SPAN_END =
        offsetof(PxSprite, pixelPerfectRender_) + sizeof(std::optional<bool>);
    static constexpr size_t UPDATE_ANIMATION = offsetof(PxSprite, idleAnimation_);
    static constexpr size_t DRAW_SPAN_FIRST = offsetof(PxSprite, x_);
    static constexpr size_t DRAW_SPAN_END = offsetof(PxSprite, plainCopy_.epoch) + sizeof(uint64_t);
#undef PXL_SPRITE_FIELD
#pragma GCC diagnostic pop

    static constexpr bool fieldsOnTheirLines()
    {
        for (const Field& field : FIELDS)
        {
            if (field.offset / LINE != field.firstLine ||
                (field.offset + field.size - 1) / LINE != field.lastLine)
                return false;
            for (size_t line = field.firstLine; line <= field.lastLine; ++line)
                if (((field.uses & UPDATE_READS) && !holds(UPDATE, line, false)) ||
                    ((field.uses & UPDATE_WRITES) && !holds(UPDATE, line, true)) ||
                    ((field.uses & DRAW_READS) && !holds(DRAW, line, false)) ||
                    ((field.uses & DRAW_WRITES) && !holds(DRAW, line, true)))
                    return false;
        }
        return true;
    }
    // No pass lists a line none of its fields lies on.
    static constexpr bool everyLineHeld(const Pass& pass, uint8_t reads)
    {
        for (uint8_t line : pass.reads)
        {
            bool held = false;
            for (const Field& field : FIELDS)
                held = held || ((field.uses & reads) && field.firstLine <= line && line <= field.lastLine);
            if (!held)
                return false;
        }
        return true;
    }
    // The hints ask for the first line and one span (and the update also the controller's pointer):
    // the span's lines and the pointer's are the pass's other reads, in order.
    static constexpr bool spanIsTheRest(const Pass& pass, size_t first, size_t end, size_t extra)
    {
        size_t i = 1;
        for (size_t line = first / LINE; line <= (end - 1) / LINE; ++line)
            if (i >= pass.reads.size() || pass.reads[i++] != line)
                return false;
        if (extra != 0 && extra / LINE != (end - 1) / LINE &&
            (i >= pass.reads.size() || pass.reads[i++] != extra / LINE))
            return false;
        return i == pass.reads.size() && pass.reads[0] == 0;
    }
#endif
};

static_assert(alignof(PxSprite) == PxSpriteLayout::LINE, "a sprite starts on a cache line");
#if PXL_SPRITE_LAYOUT_CHECKED
static_assert(sizeof(PxSprite) == PxSpriteLayout::LINES * PxSpriteLayout::LINE,
              "the sprite's size has changed: see PxSpriteLayout");
static_assert(
    PxSpriteLayout::fieldsOnTheirLines(),
    "a hot field of the sprite has left its cache line: trace the passes again, update PxSpriteLayout");
static_assert(PxSpriteLayout::everyLineHeld(PxSpriteLayout::UPDATE, PxSpriteLayout::UPDATE_READS) &&
                  PxSpriteLayout::everyLineHeld(PxSpriteLayout::DRAW, PxSpriteLayout::DRAW_READS),
              "a pass lists a line none of its fields lies on: update PxSpriteLayout");
static_assert(PxSpriteLayout::spanIsTheRest(PxSpriteLayout::UPDATE, PxSpriteLayout::UPDATE_SPAN_FIRST,
                                            PxSpriteLayout::UPDATE_SPAN_END,
                                            PxSpriteLayout::UPDATE_ANIMATION) &&
                  PxSpriteLayout::spanIsTheRest(PxSpriteLayout::DRAW, PxSpriteLayout::DRAW_SPAN_FIRST,
                                                PxSpriteLayout::DRAW_SPAN_END, 0),
              "the hints no longer ask for the lines the passes read: update PxSpriteLayout or the hints");
#endif

} // namespace pxl
