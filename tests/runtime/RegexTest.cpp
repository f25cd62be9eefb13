#include "runtime/Regex.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <thread>

using rt::Regex;

TEST(Regex, SearchGivesTheMatchAndItsGroups)
{
    Regex color("^(0x|#)(([A-F0-9]{2}){3,4})$", Regex::CASELESS);
    auto m = color.search("#a0B1c2");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 0u);
    EXPECT_EQ(m->end, 7u);
    EXPECT_EQ(m->group(0), "#a0B1c2");
    EXPECT_EQ(m->group(1), "#");
    EXPECT_EQ(m->group(2), "a0B1c2");
    EXPECT_EQ(m->group(3), "c2"); // a repeated group holds its last repetition
    EXPECT_EQ(m->group(9), std::nullopt);
    EXPECT_FALSE(color.test("#a0B1c"));
    EXPECT_FALSE(Regex("^(0x|#)[a-f]+$").test("#ABC")); // case matters without CASELESS

    // A group that takes no part is nullopt, also in the middle.
    auto alt = Regex("(a)|(b)(c)?").search("xb");
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->start, 1u);
    EXPECT_EQ(alt->group(1), std::nullopt);
    EXPECT_EQ(alt->group(2), "b");
    EXPECT_EQ(alt->group(3), std::nullopt);
}

TEST(Regex, OffsetsAndRepeatedSearches)
{
    Regex digits("[0-9]+");
    EXPECT_EQ(digits.search("a12b345", 3)->group(0), "345");
    EXPECT_EQ(digits.search("a12b345", 7), std::nullopt);
    EXPECT_EQ(digits.search("a12b345", 99), std::nullopt);

    std::vector<std::string> found;
    for (const auto& m : digits.searchAll("1 22 333"))
        found.push_back(*m.group(0));
    EXPECT_EQ(found, (std::vector<std::string>{"1", "22", "333"}));
    // Empty matches step over whole characters and end.
    EXPECT_EQ(Regex("x*").searchAll("aéb").size(), 4u);
}

TEST(Regex, Utf8AndInvalidSubjects)
{
    Regex one("^.$");
    EXPECT_TRUE(one.test("é")); // one character of two bytes
    EXPECT_TRUE(Regex("^ÉTÉ$", Regex::CASELESS).test("été"));
    // A subject that is not UTF-8 never matches, not even in its valid part, and is not changed.
    const std::string cut = "\xC3", badLead = std::string("\xFF") + "b", badTail = "b\xC3";
    for (const std::string& bad : {cut, badLead, badTail})
    {
        EXPECT_FALSE(Regex("b|^").test(bad));
        EXPECT_EQ(Regex("b").replace(bad, "c"), bad);
    }
}

TEST(Regex, FlagsForLinesAndDots)
{
    EXPECT_FALSE(Regex("^b$").test("a\nb"));
    EXPECT_TRUE(Regex("^b$", Regex::MULTILINE).test("a\nb"));
    EXPECT_FALSE(Regex("a.b").test("a\nb"));
    EXPECT_TRUE(Regex("a.b", Regex::DOTALL).test("a\nb"));
}

TEST(Regex, Replace)
{
    Regex word("([a-z]+)-([0-9]+)");
    EXPECT_EQ(word.replace("ab-1 cd-22", "$2:$1"), "1:ab 22:cd");
    EXPECT_EQ(word.replace("ab-1 cd-22", "${2}$$", false), "1$ cd-22");
    EXPECT_EQ(word.replace("none here", "x"), "none here");
    // The result may be much longer than the subject.
    EXPECT_EQ(Regex("a").replace("aaaa", "0123456789"), "0123456789012345678901234567890123456789");
    EXPECT_THROW(word.replace("ab-1", "$7"), rt::Error);
}

TEST(Regex, ABadPatternSaysWhere)
{
    try
    {
        Regex bad("a(b");
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Invalid regular expression \"a(b\": ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("at offset 3"), std::string::npos) << e.what();
    }
}

TEST(Regex, OneRegexServesManyThreads)
{
    const Regex pair("([a-z])([0-9])");
    std::vector<std::thread> threads;
    std::vector<int> hits(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 500; ++i)
                    if (pair.search("--q" + std::to_string(i % 10))->group(2) == std::to_string(i % 10))
                        ++hits[t];
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(hits, std::vector<int>(4, 500));
}
