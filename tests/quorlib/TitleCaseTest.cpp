/*
 * Runs toTitleCase over a table of inputs and results, then checks what it passes to the trace
 * function. That function is shared state, so the second test puts the previous one back before it
 * asserts anything.
 */
#include "quorlib/TitleCase.h"

#include "runtime/Trace.h"

#include <gtest/gtest.h>

using quorlib::TitleCase;

TEST(TitleCase, CapitalisesAllButTheExemptWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"gardens", "Gardens"},
        {"the gardens", "the Gardens"},
        {"tower of the moon", "Tower of the Moon"},
        {"The AND", "The AND"},       // exemption is case-sensitive; later letters keep their case
        {"two  words", "Two  Words"}, // the empty word keeps the spacing
        {" lead trail ", " Lead Trail "},
        {"", ""},
        {"x-ray", "X-ray"},
        {"1st place", "1st Place"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"}, // a letter outside ASCII
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TitleCase::toTitleCase(in), out) << '"' << in << '"';
}

TEST(TitleCase, TracesTheWordsOnEveryCall)
{
    std::vector<std::pair<rt::Dynamic, rt::PosInfos>> traced;
    auto previous = rt::setTraceFunction(
        [&](const rt::Dynamic& v, const rt::PosInfos* p) {
            // The position is copied out of the pointer, because the checks read it after the
            // calls have returned.
            traced.push_back({v, *p});
        });
    TitleCase::toTitleCase("of");
    TitleCase::toTitleCase("a b");
    rt::setTraceFunction(previous);
    // A wrong count stops the test here, since the lines below index both entries.
    ASSERT_EQ(traced.size(), 2u);
    // "a" is exempt and stays as it is, while "b" is raised.
    EXPECT_EQ(traced[1].first, rt::Dynamic({"a", "B"}));
    EXPECT_EQ(traced[0].second.fileName, "quorlib/TitleCase");
    EXPECT_EQ(traced[0].second.lineNumber, 19);
    EXPECT_EQ(traced[0].second.className, "quorlib.TitleCase");
    EXPECT_EQ(traced[0].second.methodName, "toTitleCase");
}
