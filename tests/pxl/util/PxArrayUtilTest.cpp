/*
 * Checks in-place array helpers, sort comparators and the numbering and names of the axis and
 * alignment enums, using plain values with no engine set-up. The array cases look at both the
 * returned object and the argument, because the helpers change the caller's container and hand it
 * back. Raw pointers, shared pointers and values are passed in turn so that the different argument
 * forms stay covered. Each test builds its own data, so they can run in any order.
 */
#include "pxl/util/PxArrayUtil.h"
#include "pxl/util/PxAxes.h"
#include "pxl/util/PxHorizontalAlign.h"
#include "pxl/util/PxSort.h"
#include "pxl/util/PxVerticalAlign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace pxl;
using Ints = std::vector<int32_t>;

TEST(PxArrayUtil, SetLengthOnlyShortens)
{
    struct Case
    {
        int32_t newLength;
        Ints expected;
    };
    // A length at or above the current size, or below zero, leaves the array alone: 7 and -1 both
    // keep all four elements, while 0 empties it.
    for (const Case& c :
         {Case{2, {1, 2}}, Case{0, {}}, Case{4, {1, 2, 3, 4}}, Case{7, {1, 2, 3, 4}}, Case{-1, {1, 2, 3, 4}}})
    {
        Ints array{1, 2, 3, 4};
        Ints& result = PxArrayUtil::setLength(array, c.newLength);
        // Comparing addresses proves that the caller's own vector comes back, not a copy.
        EXPECT_EQ(&result, &array);
        EXPECT_EQ(array, c.expected) << "newLength " << c.newLength;
    }
    // Asking for 5 must not pad an empty array with default elements.
    Ints empty;
    EXPECT_TRUE(PxArrayUtil::setLength(empty, 5).empty());
}

TEST(PxArrayUtil, FastSpliceMovesTheLastElementIntoTheGap)
{
    using Strings = std::vector<std::string>;
    Strings array{"a", "b", "c", "d"};
    // Removal does not keep the order: "d" is written over index 1 and the tail is dropped, giving
    // a, d, c.
    PxArrayUtil::fastSplice(array, std::string("b"));
    EXPECT_EQ(array, (Strings{"a", "d", "c"}));

    array = {"a", "b", "c", "d"};
    // Here the match is the tail itself, so it is only popped.
    PxArrayUtil::fastSplice(array, std::string("d"));
    EXPECT_EQ(array, (Strings{"a", "b", "c"}));

    PxArrayUtil::fastSplice(array, std::string("z"));
    EXPECT_EQ(array, (Strings{"a", "b", "c"}));

    // With duplicates only the first match goes: "b" replaces the "x" at index 0 and the "x" at
    // index 2 stays.
    array = {"x", "a", "x", "b"};
    PxArrayUtil::fastSplice(array, std::string("x"));
    EXPECT_EQ(array, (Strings{"b", "a", "x"}));

    Strings one{"a"};
    EXPECT_TRUE(PxArrayUtil::swapAndPop(one, 0).empty());
    // Index 5 lies past the end of two elements, so nothing is removed.
    Strings two{"a", "b"};
    EXPECT_EQ(PxArrayUtil::swapAndPop(two, 5), (Strings{"a", "b"}));
}

TEST(PxArrayUtil, FlattenAppendsRowsInOrder)
{
    // The empty middle row adds no element and leaves no gap.
    const std::vector<Ints> rows{{1, 2}, {}, {3}};
    EXPECT_EQ(PxArrayUtil::flatten2DArray(rows), (Ints{1, 2, 3}));
    EXPECT_EQ(rows.size(), 3u);
}

TEST(PxArrayUtil, ClearArrayEmptiesInPlace)
{
    // The null needs a typed variable, since a bare nullptr carries no element type.
    Ints* none = nullptr;
    EXPECT_EQ(PxArrayUtil::clearArray(none), nullptr);

    // The vector object survives and only its contents go, which is why a second owner sees it
    // empty.
    auto shared = std::make_shared<Ints>(Ints{1, 2, 3});
    auto alias = shared;
    EXPECT_EQ(PxArrayUtil::clearArray(shared), alias);
    EXPECT_TRUE(alias->empty());

    // Recursive clearing reaches arrays that others still hold.
    auto inner = std::make_shared<Ints>(Ints{1, 2});
    std::vector<std::shared_ptr<Ints>> outer{inner, std::make_shared<Ints>(Ints{3})};
    PxArrayUtil::clearArray(outer, true);
    EXPECT_TRUE(outer.empty());
    EXPECT_TRUE(inner->empty());

    // This vector lives on the stack, so recursive clearing may empty it but must not delete it.
    // The null entry beside it has to be skipped.
    Ints borrowed{4, 5};
    std::vector<Ints*> outerOfPointers{&borrowed, nullptr};
    PxArrayUtil::clearArray(outerOfPointers, true);
    EXPECT_TRUE(borrowed.empty());

    auto kept = std::make_shared<Ints>(Ints{1, 2});
    std::vector<std::shared_ptr<Ints>> outer2{kept};
    // Without the recursive flag only the outer array is emptied, so the inner one keeps its two
    // elements.
    PxArrayUtil::clearArray(outer2);
    EXPECT_EQ(kept->size(), 2u);
}

TEST(PxArrayUtil, EqualsComparesLengthsAndElements)
{
    const Ints empty, a{1, 2}, b{1, 2}, c{2, 1};
    // Two nulls are equal, but null and an empty array are not. The element type is spelled out
    // because nullptr gives nothing to deduce it from.
    EXPECT_TRUE(PxArrayUtil::equals<int32_t>(nullptr, nullptr));
    EXPECT_FALSE(PxArrayUtil::equals<int32_t>(nullptr, &empty));
    EXPECT_FALSE(PxArrayUtil::equals<int32_t>(&empty, nullptr));
    EXPECT_TRUE(PxArrayUtil::equals(empty, Ints{}));
    EXPECT_TRUE(PxArrayUtil::equals(a, b));
    EXPECT_FALSE(PxArrayUtil::equals(a, c));

    // Objects are the same only when they are the identical object.
    auto object = std::make_shared<std::string>("same");
    auto alike = std::make_shared<std::string>("same");
    using Objects = std::vector<std::shared_ptr<std::string>>;
    EXPECT_TRUE(PxArrayUtil::equals(Objects{object}, Objects{object}));
    EXPECT_FALSE(PxArrayUtil::equals(Objects{object}, Objects{alike}));
    EXPECT_TRUE(PxArrayUtil::contains(Objects{alike, object}, object));
    EXPECT_FALSE(PxArrayUtil::contains(Objects{alike}, object));
}

TEST(PxArrayUtil, LastAndSafePush)
{
    std::string a = "a", b = "b";
    using Ptrs = std::vector<std::string*>;
    // An empty array and a null one both give null, so a caller cannot tell them apart by the
    // result.
    EXPECT_EQ(PxArrayUtil::last(Ptrs{}), nullptr);
    EXPECT_EQ(PxArrayUtil::last<std::string*>(nullptr), nullptr);
    EXPECT_EQ(PxArrayUtil::last(Ptrs{&a, &b}), &b);

    // Pushing to null creates the array, so callers must keep the returned pointer. An existing
    // array is extended in place and returned itself.
    auto created = PxArrayUtil::safePush<std::string>(nullptr, "x");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(*created, std::vector<std::string>{"x"});
    auto existing = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a"});
    EXPECT_EQ(PxArrayUtil::safePush(existing, std::string("x")), existing);
    EXPECT_EQ(*existing, (std::vector<std::string>{"a", "x"}));
}

namespace
{
// Has just the one member that the y comparator reads, so it can be passed as a pointer, a shared
// pointer or a value.
struct Positioned
{
    double y;
};
} // namespace

TEST(PxSort, ComparatorsFollowTheOrder)
{
    EXPECT_EQ(PxSort::byValues(PxSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(PxSort::byValues(PxSort::ASCENDING, 2, 1), 1);
    EXPECT_EQ(PxSort::byValues(PxSort::ASCENDING, 3, 3), 0);
    EXPECT_EQ(PxSort::byValues(PxSort::DESCENDING, 1, 2), 1);
    // NaN is neither below nor above 2, so the pair counts as equal.
    EXPECT_EQ(PxSort::byValues(PxSort::ASCENDING, NAN, 2), 0);
    // With the first value larger the result is the order negated. The negative of INT32_MIN does
    // not fit in 32 bits and wraps to the same number.
    EXPECT_EQ(PxSort::byValues(INT32_MIN, 2, 1), INT32_MIN);

    Positioned top{10}, bottom{20};
    EXPECT_EQ(PxSort::byY(PxSort::ASCENDING, &top, &bottom), -1);
    EXPECT_EQ(PxSort::byY(PxSort::ASCENDING, &bottom, &top), 1);
    auto sharedTop = std::make_shared<Positioned>(top), sharedBottom = std::make_shared<Positioned>(bottom);
    EXPECT_EQ(PxSort::byY(PxSort::DESCENDING, sharedTop, sharedBottom), 1);
    EXPECT_EQ(PxSort::byY(PxSort::ASCENDING, top, bottom), -1);
}

TEST(PxAxes, ValuesKeepTheirIndicesAndNames)
{
    // The casts pin the numeric values, so reordering or inserting enumerators fails here.
    EXPECT_EQ(static_cast<int>(PxAxes::X), 0);
    EXPECT_EQ(static_cast<int>(PxAxes::Y), 1);
    EXPECT_EQ(static_cast<int>(PxAxes::XY), 2);
    EXPECT_EQ(static_cast<int>(PxHorizontalAlign::RIGHT), 2);
    EXPECT_EQ(static_cast<int>(PxVerticalAlign::CENTER), 1);
    EXPECT_EQ(toString(PxAxes::XY), "PxAxes.XY");
    EXPECT_EQ(toString(PxHorizontalAlign::CENTER), "PxHorizontalAlign.CENTER");
    EXPECT_EQ(toString(PxVerticalAlign::BOTTOM), "PxVerticalAlign.BOTTOM");
    EXPECT_STREQ(kPxVerticalAlignClassName, "pxl.util.PxVerticalAlign");
    // Checked while compiling: the two alignments must stay separate types, so that one cannot be
    // passed for the other.
    static_assert(!std::is_same_v<PxHorizontalAlign, PxVerticalAlign>);
}
