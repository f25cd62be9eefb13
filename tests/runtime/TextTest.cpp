#include "runtime/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(Text, SubstringClampsBothEndsAndSwapsThemWhenReversed)
{
    struct Case
    {
        int64_t start, end;
        const char* expected;
    };
    const Case cases[] = {
        {1, 4, "bcd"},  {0, 6, "abcdef"}, {4, 1, "bcd"}, {-3, 2, "ab"},
        {3, 99, "def"}, {99, 2, "cdef"},  {2, 2, ""},    {-5, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::substring("abcdef", c.start, c.end), c.expected) << c.start << ", " << c.end;
}
