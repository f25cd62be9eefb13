/*
 * Checks that UTF-8 text is counted, indexed, cut and built by code point, not by byte. The first
 * two tests share a mixed string, a four-byte character between two ASCII letters, so a byte-based
 * answer would fail. The buffer test builds text from code points and feeds one result back
 * through the length count.
 */
#include "pxl/util/PxUnicodeUtil.h"
#include "pxl/util/UnicodeBuffer.h"

#include <gtest/gtest.h>

#include <string>

using namespace pxl;

namespace
{
const std::string kGrin = "\xF0\x9F\x98\x80"; // U+1F600
// Six bytes but three code points: 1 + 4 + 1 bytes.
const std::string kText = "A" + kGrin + "B";
} // namespace

TEST(PxUnicodeUtil, CountsAndIndexesCodePoints)
{
    EXPECT_EQ(PxUnicodeUtil::uLength(kText), 3);
    EXPECT_EQ(PxUnicodeUtil::uLength(""), 0);
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt(kText, 0), 'A');
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt(kText, 1), 0x1F600);
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt(kText, 2), 'B');
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt(kText, 3), std::nullopt);
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt(kText, -1), std::nullopt);
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt("", 0), std::nullopt);
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt("\xC3\xA9\xC3\xBF", 1), 0xFF);
}

TEST(PxUnicodeUtil, SubCountsFromEitherEnd)
{
    struct Case
    {
        int32_t start, length;
        std::string expected;
    };
    // A negative start counts back from the end, so -1 finds "B", while -10 stops at 0. A negative
    // length leaves code points off the end: 0, -1 keeps the first two of three.
    for (const Case& c :
         {Case{1, 1, kGrin}, Case{-1, 1, "B"}, Case{1, 0, ""}, Case{0, 99, kText}, Case{-10, 2, "A" + kGrin},
          Case{0, -1, "A" + kGrin}, Case{3, 1, ""}, Case{1, -5, ""}})
        EXPECT_EQ(PxUnicodeUtil::uSub(kText, c.start, c.length), c.expected) << c.start << ", " << c.length;
    EXPECT_EQ(PxUnicodeUtil::uSub("", 0, 1), "");
}

TEST(PxUnicodeUtil, MalformedBytesCountAsSingleCodePoints)
{
    // Split in two because the hex escape would otherwise take the b as another digit.
    const std::string broken = "a\xF0\x9F"
                               "b\xFF";
    EXPECT_EQ(PxUnicodeUtil::uLength(broken), 5);
    EXPECT_EQ(PxUnicodeUtil::uCharCodeAt(broken, 1), 0xF0);
    EXPECT_EQ(PxUnicodeUtil::uSub(broken, 3, 2), "b\xFF");
}

TEST(PxUnicodeUtil, EqualsTreatsNullApart)
{
    const std::string empty, a = "a";
    EXPECT_TRUE(PxUnicodeUtil::uEquals(nullptr, nullptr));
    EXPECT_FALSE(PxUnicodeUtil::uEquals(nullptr, &empty));
    EXPECT_TRUE(PxUnicodeUtil::uEquals(&a, &a));
    EXPECT_TRUE(PxUnicodeUtil::uEquals(kText, "A" + kGrin + "B"));
}

TEST(UnicodeBuffer, AddsCharactersByCodePoint)
{
    UnicodeBuffer buffer(nullptr);
    EXPECT_EQ(buffer.toString(), "");
    // addChar returns the longer buffer and leaves its receiver unchanged, so the result has to be
    // assigned.
    buffer = buffer.addChar(72).addChar(105);
    EXPECT_EQ(buffer.toString(), "Hi");
    // A surrogate and a value past 0x10FFFF both become U+FFFD.
    EXPECT_EQ(buffer.addChar(0xD800).toString(), "Hi\xEF\xBF\xBD");
    EXPECT_EQ(buffer.addChar(0x110000).toString(), "Hi\xEF\xBF\xBD");
    EXPECT_EQ(buffer.addChar(0xE9).toString(), "Hi\xC3\xA9");
    const UnicodeBuffer grin = buffer.addChar(0x1F600);
    EXPECT_EQ(grin.toString(), "Hi" + kGrin);
    EXPECT_EQ(PxUnicodeUtil::uLength(grin.toString()), 3);
    EXPECT_EQ(buffer.toString(), "Hi");
}
