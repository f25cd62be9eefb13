/*
 * Checks the small value types used by the text classes: alignment names converted to and from
 * platform constants, and formats, ranges and marker pairs that store what they are given. Unknown
 * alignment input falls back to left in both directions, and a format keeps an unset attribute
 * apart from one set to false.
 */
#include "pxl/text/PxTextAlign.h"
#include "pxl/text/PxTextFormat.h"

#include <gtest/gtest.h>

using namespace pxl;
using displaykit::TextFormatAlign;

TEST(PxTextAlign, ConvertsToAndFromThePlatform)
{
    EXPECT_EQ(PxTextAlign::toDisplayKit("center"), TextFormatAlign::CENTER);
    EXPECT_EQ(PxTextAlign::toDisplayKit("justify"), TextFormatAlign::JUSTIFY);
    EXPECT_EQ(PxTextAlign::toDisplayKit("right"), TextFormatAlign::RIGHT);
    EXPECT_EQ(PxTextAlign::toDisplayKit("Center"), TextFormatAlign::LEFT); // case-sensitive
    EXPECT_EQ(PxTextAlign::toDisplayKit(std::nullopt), TextFormatAlign::LEFT);

    // START and END are platform values too, but they have no name of their own here and come back
    // as left.
    EXPECT_EQ(PxTextAlign::fromDisplayKit(TextFormatAlign::START), "left");
    EXPECT_EQ(PxTextAlign::fromDisplayKit(TextFormatAlign::END), "left");
    EXPECT_EQ(PxTextAlign::fromDisplayKit(rt::Dynamic()), "left");
    EXPECT_EQ(PxTextAlign::fromDisplayKit(rt::Dynamic("center")), "left"); // not a number
    EXPECT_EQ(PxTextAlign::fromDisplayKit(rt::Dynamic(4.0)), "right");     // compared as a number

    for (const std::string& a :
         {PxTextAlign::LEFT, PxTextAlign::CENTER, PxTextAlign::RIGHT, PxTextAlign::JUSTIFY})
        EXPECT_EQ(PxTextAlign::fromDisplayKit(PxTextAlign::toDisplayKit(a)), a);
    // An unknown name does not survive the round trip: "middle" goes out as LEFT and returns as
    // "left".
    EXPECT_EQ(PxTextAlign::fromDisplayKit(PxTextAlign::toDisplayKit("middle")), "left");
}

TEST(PxTextFormat, LeavesUnsetAttributesUnset)
{
    PxTextFormat none;
    EXPECT_EQ(none.borderColor, 0);
    const auto& f = none.format();
    EXPECT_FALSE(f.color || f.bold || f.italic || f.font || f.size || f.underline || f.url || f.target ||
                 f.align || f.leftMargin || f.rightMargin || f.indent || f.leading);

    PxTextFormat red(int32_t(0xFFFF0000));
    // The colour is stored with its alpha byte, not cut to 24 bits.
    EXPECT_EQ(red.format().color, 0xFFFF0000u);
    EXPECT_FALSE(red.format().bold.has_value()); // unset, not false
    EXPECT_FALSE(red.format().italic.has_value());

    PxTextFormat all(0x00FF00, false, true, int32_t(0x80112233));
    EXPECT_EQ(all.format().bold, false);
    EXPECT_EQ(all.format().italic, true);
    EXPECT_EQ(all.borderColor, int32_t(0x80112233));
}

TEST(PxTextFormat, RangesAndMarkersKeepWhatTheyAreGiven)
{
    auto f = std::make_shared<PxTextFormat>();
    // An end before the start is stored as it is, neither swapped nor clamped.
    PxTextFormatRange r(f, 5, 2);
    EXPECT_EQ(r.range.start, 5);
    EXPECT_EQ(r.range.end, 2);
    EXPECT_EQ(r.format, f);
    PxTextFormatMarkerPair m(f, "<b>");
    EXPECT_EQ(m.marker, "<b>");
    EXPECT_EQ(m.format, f);
}
