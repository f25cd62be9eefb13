#include "runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>

// Each boundary of well-formed UTF-8: the sequence length read at the start (0: not well formed)
// and, when well formed, the code point.
TEST(Utf8, SequenceLengthFollowsTheWellFormedTable)
{
    struct Case
    {
        std::string bytes;
        size_t length;
        int32_t code;
    } cases[] = {
        {"A", 1, 0x41},
        {std::string(1, '\0'), 1, 0},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xC0\xAF", 0, 0}, // overlong lead bytes
        {"\xC1\xBF", 0, 0},
        {"\x80", 0, 0},  // a stray continuation byte
        {"\xC3", 0, 0},  // cut at the end of the text
        {"\xC3(", 0, 0}, // continuation missing
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xE0\x9F\xBF", 0, 0}, // overlong three-byte form
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xED\xA0\x80", 0, 0}, // a surrogate
        {"\xEF\xBF\xBD", 3, 0xFFFD},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF0\x8F\xBF\xBF", 0, 0}, // overlong four-byte form
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xF4\x90\x80\x80", 0, 0}, // above U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xF0\x90\x80", 0, 0}, // cut four-byte form
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const size_t length = rt::utf8SequenceLength(c.bytes, 0);
        EXPECT_EQ(length, c.length);
        if (length > 0)
        {
            EXPECT_EQ(rt::utf8Decode(c.bytes, 0, length), c.code);
        }
    }
    // Read in the middle of a text, the length looks only at the sequence there.
    EXPECT_EQ(rt::utf8SequenceLength("a\xC3\xA9z", 1), 2u);
    EXPECT_EQ(rt::utf8SequenceLength("a\xC3\xA9z", 2), 0u);
}
