/*
 * Checks the helpers that build and prepare text fields for the debug overlay, above all how one
 * ARGB colour is split between text format and field opacity.
 */
#include "pxl/system/debug/DebuggerUtil.h"

#include "pxl/system/PxAssets.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

using namespace pxl;

namespace
{

TEST(DebuggerUtil, CreateTextFieldGivesTheOverlaysLook)
{
    struct Case
    {
        // The top byte becomes the field's alpha and the lower three the text colour: 0x80FF0000
        // gives red at 128 / 255, about 0.5. A top byte of zero gives an invisible field, not an
        // opaque one.
        uint32_t color;
        uint32_t rgb;
        double alpha;
    } cases[] = {
        {0xFFFFFFFF, 0xFFFFFF, 1.0}, {0x80FF0000, 0xFF0000, 128.0 / 255}, {0x0000FF00, 0x00FF00, 0.0}};
    for (const Case& c : cases)
    {
        auto field = DebuggerUtil::createTextField(3, -1, c.color, 10);
        EXPECT_EQ(field->x, 3);
        EXPECT_EQ(field->y, -1);
        EXPECT_FALSE(field->get_multiline());
        EXPECT_FALSE(field->get_wordWrap());
        EXPECT_TRUE(field->embedFonts);
        EXPECT_FALSE(field->selectable);
        EXPECT_EQ(field->get_autoSize(), displaykit::TextFieldAutoSize::LEFT);
        const displaykit::TextFormat format = field->get_defaultTextFormat();
        EXPECT_EQ(format.font, PxAssets::FONT_DEBUGGER);
        EXPECT_EQ(format.size, 10);
        EXPECT_EQ(format.color, c.rgb);
        EXPECT_DOUBLE_EQ(field->alpha, c.alpha);
        // The new field has no parent; adding it to a container is left to the caller.
        EXPECT_EQ(field->get_parent(), nullptr);
    }
    auto plain = DebuggerUtil::createTextField();
    EXPECT_EQ(plain->x, 0);
    EXPECT_EQ(plain->get_defaultTextFormat().size, 12);
    EXPECT_EQ(plain->get_defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(plain->alpha, 1);
}

TEST(DebuggerUtil, InitTextFieldAndFixSizeHandBackWhatTheyGet)
{
    auto field = displaykit::TextField::create();
    // Comparing addresses shows that the argument itself is returned and not a copy.
    EXPECT_EQ(DebuggerUtil::initTextField(field).get(), field.get());
    auto bitmap = displaykit::BitmapData::create(7, 5);
    EXPECT_EQ(DebuggerUtil::fixSize(bitmap).get(), bitmap.get());
    EXPECT_EQ(bitmap->get_width(), 7);
}

} // namespace
