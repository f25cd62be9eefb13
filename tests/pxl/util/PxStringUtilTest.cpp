/*
 * Checks the text helpers of PxStringUtil, from numbers, debug pairs and class names to web
 * addresses, lists and bitmaps turned into comma separated grids. Most tests compare a table of
 * inputs with exact strings, so rounding, separators and the answer to empty or null input are all
 * fixed by them. Two tests touch state that outlives a call: the pool of LabelValuePair objects,
 * which a debug string refills, and the asset registry, which is reset before and after use.
 */
#include "pxl/util/PxStringUtil.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxAxes.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/MemoryAssetLibrary.h"
#include "runtime/Error.h"
#include "support/Png.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace pxl;

TEST(PxStringUtil, Formatting)
{
    struct Case
    {
        std::string got, expected;
    };
    // The results are computed while the table is built. Money is cut off, not rounded: 1.15 is
    // stored slightly below its decimal value, so it gives 1.14, and -0.001 keeps its sign as
    // -0.00. Minutes do not roll over into hours, so 3600 is 60:00. Bytes change unit at 1024, so
    // 1000 stays in Bytes and 1536 is 1.5kB; PB is the last unit, so 2 to the power 60 reads
    // 1024PB.
    const std::vector<Case> cases = {
        {PxStringUtil::formatTicks(1000, 2500), "1.5s"},
        {PxStringUtil::formatTicks(2500, 1000), "1.5s"},
        {PxStringUtil::formatTime(75.5), "1:15"},
        {PxStringUtil::formatTime(75.5, true), "1:15.50"},
        {PxStringUtil::formatTime(5), "0:05"},
        {PxStringUtil::formatTime(3600), "60:00"},
        {PxStringUtil::formatMoney(1234567.891), "1,234,567.89"},
        {PxStringUtil::formatMoney(1234567.891, true, false), "1.234.567,89"},
        {PxStringUtil::formatMoney(1234567.891, false), "1,234,567"},
        {PxStringUtil::formatMoney(1000), "1,000.00"},
        {PxStringUtil::formatMoney(0), "0.00"},
        {PxStringUtil::formatMoney(-5.5), "-5.50"},
        {PxStringUtil::formatMoney(-0.001), "-0.00"},
        {PxStringUtil::formatMoney(1.15), "1.14"},
        {PxStringUtil::formatMoney(1001001), "1,001,001.00"},
        {PxStringUtil::formatBytes(1000), "1000Bytes"},
        {PxStringUtil::formatBytes(1536), "1.5kB"},
        {PxStringUtil::formatBytes(1048576), "1MB"},
        {PxStringUtil::formatBytes(1234567, 1), "1.2MB"},
        {PxStringUtil::formatBytes(std::pow(2.0, 60)), "1024PB"},
        {PxStringUtil::htmlFormat("hi"), "<font size='12' color='#FFFFFF'>hi</font>"},
        {PxStringUtil::htmlFormat("hi", 8, std::nullopt, true, true, true),
         "<u><i><b><font size='8' color='#FFFFFF'>hi</font></b></i></u>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);

    std::vector<double> numbers{1, 2.5};
    EXPECT_EQ(PxStringUtil::formatArray(numbers), "1, 2.5");
    // A null array has no element type to deduce, so it is named here; the result is empty text.
    EXPECT_EQ(PxStringUtil::formatArray<int>(nullptr), "");
    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    // A map is listed by its keys, and the values do not appear.
    EXPECT_EQ(PxStringUtil::formatStringMap(map), "a, b");
    EXPECT_EQ(PxStringUtil::formatStringMap(std::map<std::string, int>{}), "");
}

TEST(PxStringUtil, DebugStringsGiveThePairsBack)
{
    LabelValuePair* x = LabelValuePair::weak("x", 1.23456);
    LabelValuePair* y = LabelValuePair::weak("y", 2);
    // Read after both pairs were taken, so the two that getDebugString hands back show up as
    // before + 2.
    int32_t before = LabelValuePair::get_pool().get_length();
    EXPECT_EQ(PxStringUtil::getDebugString({x, y}), "(x: 1.235 | y: 2)");
    EXPECT_EQ(LabelValuePair::get_pool().get_length(), before + 2);
    // Handing a pair back clears its label and value. The caller must not go on using a pair after
    // passing it in.
    EXPECT_FALSE(x->label.has_value());
    EXPECT_TRUE(y->value.isNull());

    EXPECT_EQ(
        PxStringUtil::getDebugString({LabelValuePair::weak("start", 1), LabelValuePair::weak("end", 2.5)}),
        "(start: 1 | end: 2.5)");
    EXPECT_EQ(PxStringUtil::getDebugString({LabelValuePair::weak("v", nullptr)}), "(v: null)");
    // Spaces at the end of a value are trimmed.
    EXPECT_EQ(PxStringUtil::getDebugString({LabelValuePair::weak("v", "text  ")}), "(v: text)");
    EXPECT_EQ(PxStringUtil::getDebugString({LabelValuePair::weak("b", true)}), "(b: true)");
    EXPECT_EQ(PxStringUtil::getDebugString({}), "()");
    // Numbers inside a list are not cut to three decimals as a single number is (1.23456 gave
    // 1.235), and an empty optional prints as null.
    EXPECT_EQ(
        PxStringUtil::getDebugString({LabelValuePair::weak("list", std::vector<double>{1, 2.5, 1.0 / 3}),
                                      LabelValuePair::weak("axes", PxAxes::XY),
                                      LabelValuePair::weak("none", std::optional<double>())}),
        "(list: [1,2.5,0.333333333333333] | axes: XY | none: null)");
    PxPoint p(1, 2);
    // The point is written with its own debug text, which brings the inner parentheses.
    EXPECT_EQ(PxStringUtil::getDebugString({LabelValuePair::weak("p", &p)}), "(p: (x: 1 | y: 2))");

    // Warm pool: building a debug string makes no new pairs.
    LabelValuePair* first = LabelValuePair::weak("a", 1);
    first->put();
    // The pair put back last is the next one handed out, so the same pointer returns.
    EXPECT_EQ(LabelValuePair::weak("b", 2), first);
    first->put();
}

TEST(PxStringUtil, ClassNames)
{
    PxPoint p;
    EXPECT_EQ(PxStringUtil::getClassName(&p, true), "PxPoint");
    EXPECT_EQ(PxStringUtil::getClassName(&p), "pxl.math.PxPoint");
    EXPECT_EQ(PxStringUtil::getClassName(rt::classOf<PxPoint>(), true), "PxPoint");
    // The cast picks the overload for objects, since a bare nullptr would not say which one is
    // meant.
    EXPECT_FALSE(PxStringUtil::getClassName(static_cast<const rt::Object*>(nullptr)).has_value());
    // The double colon becomes a dot; the short form keeps what follows the last dot.
    EXPECT_EQ(PxStringUtil::formatPackage("a::b.C", false), "a.b.C");
    EXPECT_EQ(PxStringUtil::formatPackage("a::b.C", true), "C");
    EXPECT_FALSE(PxStringUtil::formatPackage(std::nullopt, true).has_value());
    EXPECT_EQ(PxStringUtil::getEnumName(kPxAxesClassName), "pxl.util.PxAxes");
    EXPECT_EQ(PxStringUtil::getEnumName(kPxAxesClassName, true), "PxAxes");
    EXPECT_FALSE(PxStringUtil::getEnumName(nullptr).has_value());
    PxPoint q;
    EXPECT_TRUE(PxStringUtil::sameClassName(&p, &q));
    // Null against an object counts as different, null against null as the same.
    EXPECT_FALSE(PxStringUtil::sameClassName(&p, nullptr));
    EXPECT_TRUE(PxStringUtil::sameClassName(static_cast<const rt::Object*>(nullptr), nullptr));
}

TEST(PxStringUtil, HostsAndDomains)
{
    struct Case
    {
        std::string url, host, domain;
    };
    // The host comes back in lower case, without port or user name and with percent codes
    // resolved: %41 is A, then a. The domain keeps the last two labels, and IP addresses and
    // single names have none.
    const std::vector<Case> cases = {
        {"https://www.Example.COM:8080/path", "www.example.com", "example.com"},
        {"http://user@a.b.example.org/x", "a.b.example.org", "example.org"},
        {"http://ab/x", "", ""},
        {"http://[::1]:80/", "[::1]", ""},
        {"http://localhost/", "localhost", ""},
        {"http://127.0.0.1/", "127.0.0.1", ""},
        {"http://intranet/", "intranet", ""},
        {"http://ex%41mple.com/", "example.com", "example.com"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PxStringUtil::getHost(c.url), c.host) << c.url;
        EXPECT_EQ(PxStringUtil::getDomain(c.url), c.domain) << c.url;
    }
}

TEST(PxStringUtil, GridsAndPlainStrings)
{
    // Width 2 over five numbers gives two full rows; the leftover 4 is dropped.
    EXPECT_EQ(PxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2), "0, 1\n2, 3");
    // Inverting swaps 0 and 1 and leaves other numbers as they are.
    EXPECT_EQ(PxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2, true), "1, 0\n2, 3");
    // A width of zero or less gives empty text instead of a division by zero.
    EXPECT_EQ(PxStringUtil::arrayToCSV({0, 1}, 0), "");
    EXPECT_EQ(PxStringUtil::arrayToCSV({0, 1}, -3), "");

    EXPECT_TRUE(PxStringUtil::contains("abc", ""));
    EXPECT_FALSE(PxStringUtil::contains(std::nullopt, "a"));
    // Matches do not overlap: the first two letters go and the single one left no longer matches.
    EXPECT_EQ(PxStringUtil::remove("aaa", "aa"), "a");
    EXPECT_EQ(PxStringUtil::remove("abc", "x"), "abc");
    EXPECT_EQ(PxStringUtil::insert("abc", 1, "X"), "aXbc");
    // A position past the end appends.
    EXPECT_EQ(PxStringUtil::insert("abc", 10, "X"), "abcX");
    std::vector<std::string> list{"b", "A", "a", "B"};
    // Case is ignored, and names that differ only in case keep their input order: A came before a,
    // and b before B.
    EXPECT_EQ(PxStringUtil::sortAlphabetically(list), (std::vector<std::string>{"A", "a", "b", "B"}));
    EXPECT_TRUE(PxStringUtil::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(PxStringUtil::isNullOrEmpty(""));
    EXPECT_FALSE(PxStringUtil::isNullOrEmpty(" "));
    EXPECT_EQ(PxStringUtil::filterDigits("a1b2-3"), "123");

    EXPECT_EQ(PxStringUtil::toIntArray("1,2,,x"), (std::vector<int32_t>{1, 2, 0, 0}));
    // A trailing comma adds one more entry, and an empty piece counts as 0.
    EXPECT_EQ(PxStringUtil::toIntArray("0x10,-3,"), (std::vector<int32_t>{16, -3, 0}));
    // The prefix 0x is recognised only at the very start of a piece, so a leading space or minus
    // gives 0. Otherwise the leading digits count and 12x is 12.
    EXPECT_EQ(PxStringUtil::toIntArray(" 0x10,-0x10, 12x"), (std::vector<int32_t>{0, 0, 12}));
    // Empty text gives no list at all, which callers must tell apart from a list of zeros.
    EXPECT_FALSE(PxStringUtil::toIntArray("").has_value());
    EXPECT_FALSE(PxStringUtil::toIntArray(std::nullopt).has_value());
    auto floats = PxStringUtil::toFloatArray("1.5,a");
    ASSERT_TRUE(floats.has_value());
    EXPECT_EQ((*floats)[0], 1.5);
    // NaN is unequal even to itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan((*floats)[1]));
}

namespace
{
constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// One row: black, then white.
std::shared_ptr<displaykit::BitmapData> blackThenWhite()
{
    auto bitmap = displaykit::BitmapData::create(2, 1);
    bitmap->setPixel32(0, 0, kBlack);
    bitmap->setPixel32(1, 0, kWhite);
    return bitmap;
}

// Stands in for an image class: imageToCSV creates one and reads its bitmapData.
struct MapImage
{
    std::shared_ptr<displaykit::BitmapData> bitmapData = blackThenWhite();
};
// The bitmap stays null, the case in which the grid is empty.
struct NoImage
{
    std::shared_ptr<displaykit::BitmapData> bitmapData;
};
} // namespace

TEST(PxStringUtil, BitmapsBecomeGrids)
{
    auto bitmap = blackThenWhite();
    EXPECT_EQ(PxStringUtil::bitmapToCSV(bitmap), "1, 0");
    EXPECT_EQ(PxStringUtil::bitmapToCSV(bitmap, true), "0, 1");
    // Scale 2 turns a pixel into a block of two by two, so one row becomes two. It works on a
    // copy, as the width check below shows.
    EXPECT_EQ(PxStringUtil::bitmapToCSV(bitmap, false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    EXPECT_EQ(bitmap->width(), 2);

    // The map is compared without alpha and keeps that change; invert plays no part with a map.
    std::vector<int32_t> map{static_cast<int32_t>(kWhite), static_cast<int32_t>(kBlack)};
    // With a map a cell is the index of its colour: black sits at index 1 and white at 0.
    EXPECT_EQ(PxStringUtil::bitmapToCSV(bitmap, true, 1, &map), "1, 0");
    EXPECT_EQ(map, (std::vector<int32_t>{0xFFFFFF, 0}));
    std::vector<int32_t> neither{0x123456};
    // A colour absent from the map gives -1.
    EXPECT_EQ(PxStringUtil::bitmapToCSV(bitmap, false, 1, &neither), "-1, -1");

    // Alpha is ignored: transparent black counts as black.
    auto clear = displaykit::BitmapData::create(1, 2, true, 0x00000000);
    EXPECT_EQ(PxStringUtil::bitmapToCSV(clear), "1\n1");
    EXPECT_EQ(PxStringUtil::bitmapToCSV(nullptr), "");
    // The scaled bitmap would be 10000 by 5000 pixels, which is refused with an error.
    EXPECT_THROW(PxStringUtil::bitmapToCSV(bitmap, false, 5000), rt::Error);
}

TEST(PxStringUtil, ImagesBecomeGrids)
{
    // The registry is global, so libraries registered elsewhere must not answer for these paths.
    displaykit::Assets::reset();
    auto library = std::make_shared<displaykit::MemoryAssetLibrary>();
    // Two pixels of three channels, black then white, matching blackThenWhite.
    const uint8_t rgb[] = {0, 0, 0, 255, 255, 255};
    library->add("assets/images/map.png", "IMAGE", testsupport::encodePng(2, 1, 3, rgb));
    displaykit::Assets::registerLibrary("default", library);

    EXPECT_EQ(PxStringUtil::imageToCSV("assets/images/map.png", false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    EXPECT_EQ(PxStringUtil::imageToCSV("assets/images/none.png"), "");
    EXPECT_EQ(PxStringUtil::imageToCSV<MapImage>(true), "0, 1");
    EXPECT_EQ(PxStringUtil::imageToCSV<NoImage>(), "");
    displaykit::Assets::reset();
}
