#include "support/EngineFixture.h"

#include "pxl/PxSprite.h"
#include "pxl/PxSpriteLayout.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

using namespace pxl;

namespace
{

using PxSpriteLayoutTest = testsupport::EngineTest;

#if PXL_SPRITE_LAYOUT_CHECKED
// A sprite made by the engine's factory starts on a cache line, and its public hot fields lie at
// the offsets, on the lines, that the table gives (the private ones are held to it at compile time).
TEST_F(PxSpriteLayoutTest, AMadeSpriteHasItsHotFieldsOnTheTablesLines)
{
    auto sprite = rt::make<PxSprite>(3, 4);
    const auto base = reinterpret_cast<uintptr_t>(sprite.get());
    EXPECT_EQ(base % PxSpriteLayout::LINE, 0u);
    EXPECT_EQ(sizeof(PxSprite), PxSpriteLayout::LINES * PxSpriteLayout::LINE);

    const struct
    {
        const char* name;
        const void* address;
    } cases[] = {
        {"active", &sprite->active},
        {"visible", &sprite->visible},
        {"exists", &sprite->exists},
        {"last", &sprite->last},
        {"maxVelocity", &sprite->maxVelocity},
        {"angularVelocity", &sprite->angularVelocity},
        {"touching", &sprite->touching},
        {"scrollFactor", &sprite->scrollFactor},
        {"animation", &sprite->animation},
        {"framePixels", &sprite->framePixels},
        {"frameWidth", &sprite->frameWidth},
        {"offset", &sprite->offset},
        {"scale", &sprite->scale},
    };
    for (const auto& c : cases)
    {
        const PxSpriteLayout::Field* field = nullptr;
        for (const PxSpriteLayout::Field& f : PxSpriteLayout::FIELDS)
            if (std::strcmp(f.name, c.name) == 0)
                field = &f;
        ASSERT_NE(field, nullptr) << c.name;
        const uintptr_t offset = reinterpret_cast<uintptr_t>(c.address) - base;
        EXPECT_EQ(offset, field->offset) << c.name;
        EXPECT_EQ(offset / PxSpriteLayout::LINE, field->firstLine) << c.name;
    }
    // The two passes read 11 of the sprite's 20 lines.
    bool touched[PxSpriteLayout::LINES] = {};
    for (uint8_t line : PxSpriteLayout::UPDATE.reads)
        touched[line] = true;
    for (uint8_t line : PxSpriteLayout::DRAW.reads)
        touched[line] = true;
    size_t count = 0;
    for (bool t : touched)
        count += t;
    EXPECT_EQ(count, 11u);
}
#else
TEST_F(PxSpriteLayoutTest, AMadeSpriteHasItsHotFieldsOnTheTablesLines)
{
    GTEST_SKIP() << "the sprite's layout is checked only in the build its table was traced in "
                    "(pxl/PxSpriteLayoutChecked.h)";
}
#endif

} // namespace
