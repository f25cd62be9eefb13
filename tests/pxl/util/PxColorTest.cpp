/*
 * Pins the arithmetic of packed 32-bit ARGB colours: building them from channels, text and colour
 * models, changing them through setters, and deriving blends, gradients and harmonies. Setters
 * modify the colour passed by reference, while most other calls return a new value. Results are
 * compared exactly, floating-point ones included, so a changed rounding rule or a reordered
 * calculation shows up as a failure. No engine or shared state is involved.
 */
#include "pxl/util/PxColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace pxl;

namespace
{
// A literal such as 0xFFFF0000 does not fit int32_t, and braces would reject it as narrowing. The
// cast keeps the bits and makes it a signed packed colour.
constexpr int32_t C(uint32_t v)
{
    return static_cast<int32_t>(v);
}
} // namespace

TEST(PxColor, ConstructionFromChannels)
{
    // Channels are clamped, not wrapped: 300 becomes 0xFF and -5 becomes 0. Alpha defaults to
    // opaque.
    EXPECT_EQ(PxColor::fromRGB(300, -5, 128), C(0xFFFF0080));
    EXPECT_EQ(PxColor::fromRGB(1, 2, 3, 0), C(0x00010203));
    EXPECT_EQ(PxColor::fromRGBFloat(0.5, 0.5, 0.5), C(0xFF808080));
    EXPECT_EQ(PxColor::fromRGBFloat(1.2, -0.1, 0.25, 0.5), C(0x80FF0040));
    struct Case
    {
        double in;
        int32_t out;
    };
    // Scaling by 255 rounds to nearest: 0.5 gives 127.5 and so 128, 0.499 gives 127.2 and so 127.
    // Values like 1e12 have to be limited before conversion to an integer, which they would
    // overflow, and NaN becomes 0.
    for (Case c : {Case{0.5, 128}, Case{0.499, 127}, Case{1.0 / 255, 1}, Case{0.00196, 0}, Case{1.2, 255},
                   Case{-0.1, 0}, Case{NAN, 0}, Case{1e12, 255}, Case{-1e12, 0}})
        EXPECT_EQ(PxColor::floatToChannel(c.in), c.out) << c.in;
}

TEST(PxColor, ChannelViewsAndWrites)
{
    EXPECT_EQ(PxColor::get_redFloat(C(0xFF800000)), 0.5019607843137255);
    EXPECT_EQ(PxColor::get_alpha(C(0x80000000)), 128);
    EXPECT_EQ(PxColor::get_alphaFloat(C(0x80000000)), 0.5019607843137255);

    int32_t c = C(0x11223344);
    // The setter returns the value it was given, 300, while the stored channel is clamped to 0xFF.
    EXPECT_EQ(PxColor::set_red(c, 300), 300);
    EXPECT_EQ(c, C(0x11FF3344));
    PxColor::set_alpha(c, -1);
    EXPECT_EQ(c, C(0x00FF3344));
    PxColor::set_redFloat(c, 0.499);
    EXPECT_EQ(PxColor::get_red(c), 127);
    PxColor::set_redFloat(c, 0.5);
    EXPECT_EQ(PxColor::get_red(c), 128);
    EXPECT_EQ(PxColor::to24Bit(C(0x80FF8000)), C(0x00FF8000));
}

TEST(PxColor, FromString)
{
    struct Case
    {
        std::string text;
        std::optional<int32_t> out;
    };
    // Six digits give an opaque colour and eight carry their own alpha. Names ignore case, and
    // surrounding white space is dropped. Digits without a prefix, or in another count, yield no
    // value, which differs from TRANSPARENT, a valid 0.
    const std::vector<Case> cases = {
        {"#FF0000", C(0xFFFF0000)},  {"0x80FF0000", C(0x80FF0000)}, {"#ff8000", C(0xFFFF8000)},
        {"0XFF0000", C(0xFFFF0000)}, {"  Lime  ", C(0xFF00FF00)},   {"orange", C(0xFFFFA500)},
        {"TRANSPARENT", C(0)},       {"#be2633", C(0xFFBE2633)},    {"#F00", std::nullopt},
        {"FF0000", std::nullopt},    {"#FF00001", std::nullopt},    {"0x12345", std::nullopt},
        {"", std::nullopt},          {"#GG0000", std::nullopt},     {"\t#00ff00\n", C(0xFF00FF00)}};
    for (const Case& c : cases)
        EXPECT_EQ(PxColor::fromString(c.text), c.out) << "'" << c.text << "'";
}

TEST(PxColor, TextForms)
{
    EXPECT_EQ(PxColor::toHexString(PxColor::ORANGE), "0xFFFFA500");
    EXPECT_EQ(PxColor::toHexString(PxColor::ORANGE, false), "0xFFA500");
    EXPECT_EQ(PxColor::toHexString(PxColor::ORANGE, true, false), "FFFFA500");
    EXPECT_EQ(PxColor::toHexString(PxColor::ORANGE, false, false), "FFA500");
    EXPECT_EQ(PxColor::toWebString(PxColor::ORANGE), "#FFA500");
    EXPECT_EQ(PxColor::toHexString(C(0xFF00FF00)), "0xFF00FF00");
    // Channels below 0x10 keep their leading zero, so the length stays fixed.
    EXPECT_EQ(PxColor::toHexString(C(0x0A0B0C0D), false, false), "0B0C0D");
    EXPECT_EQ(PxColor::toWebString(C(0x00010203)), "#010203");
}

TEST(PxColor, ChannelArithmeticIgnoresAlpha)
{
    // Multiplying treats channels as fractions: 0x80 * 0x80 / 255 is 64.25, so 0x40. Sums stop at
    // 0xFF and differences at 0. The operands' alphas play no part and the result is opaque.
    EXPECT_EQ(PxColor::multiply(C(0x80FF8000), C(0x00808080)), C(0xFF804000));
    EXPECT_EQ(PxColor::add(C(0x80C08040), C(0x00808080)), C(0xFFFFFFC0));
    EXPECT_EQ(PxColor::subtract(C(0x80C08040), C(0x00808080)), C(0xFF400000));
}

TEST(PxColor, HueSaturationBrightness)
{
    EXPECT_EQ(PxColor::get_hue(PxColor::YELLOW), 59.99999999999999);
    EXPECT_EQ(PxColor::get_hue(PxColor::ORANGE), 39.63740345178133);
    EXPECT_EQ(PxColor::get_hue(PxColor::BLUE), 240);
    // Gray has no hue, so 0 is reported.
    EXPECT_EQ(PxColor::get_hue(PxColor::GRAY), 0);
    int32_t c = C(0xFF804020);
    EXPECT_EQ(PxColor::get_hue(c), 19.106605350869096);
    // Saturation is (max - min) / max, here (128 - 32) / 128. Lightness averages the two: 80 /
    // 255.
    EXPECT_EQ(PxColor::get_saturation(c), 0.75);
    EXPECT_EQ(PxColor::get_brightness(c), 0.5019607843137255);
    EXPECT_EQ(PxColor::get_lightness(c), 0.3137254901960784);
    // Reading and writing back the same hue is not lossless: 32 + 96 * 19.107 / 60 is 62.6, so
    // green turns from 0x40 into 0x3F.
    PxColor::set_hue(c, PxColor::get_hue(c));
    EXPECT_EQ(c, C(0xFF803F20));
    c = C(0xFF804020);
    PxColor::set_lightness(c, PxColor::get_lightness(c));
    EXPECT_EQ(c, C(0xFF8C3A14));
    // Black has a maximum of 0, so its saturation is 0 / 0.
    EXPECT_TRUE(std::isnan(PxColor::get_saturation(PxColor::BLACK)));

    struct Case
    {
        double h, s, b, a;
        uint32_t out;
    };
    // Hues from 360 up wrap, so 390 equals 30. Negative ones do not: -30 gives red, and -90, like
    // NaN, gives 0 with no alpha.
    for (Case k : {Case{30, 1, 1, 1, 0xFFFF8000}, Case{390, 1, 1, 1, 0xFFFF8000},
                   Case{360, 1, 1, 1, 0xFFFF0000}, Case{-30, 1, 1, 1, 0xFFFF0000}, Case{-90, 1, 1, 1, 0},
                   Case{120, 1, 1, 0.5, 0x8000FF00}, Case{NAN, 1, 1, 1, 0}})
        EXPECT_EQ(PxColor::fromHSB(k.h, k.s, k.b, k.a), C(k.out)) << k.h;
}

TEST(PxColor, HslAndCmyk)
{
    EXPECT_EQ(PxColor::fromHSL(0, 1, 0.75), C(0xFFFF8080));
    EXPECT_EQ(PxColor::fromHSL(120, 1, 0.25), C(0xFF008000));
    EXPECT_EQ(PxColor::fromHSL(200, 0.5, 0.5), C(0xFF4095BF));
    EXPECT_EQ(PxColor::fromCMYK(0, 1, 1, 0), C(0xFFFF0000));
    // Red is (1 - 0.5) * (1 - 0.5) = 0.25, or 0x40; green and blue lose only the black half,
    // giving 0x80.
    EXPECT_EQ(PxColor::fromCMYK(0.5, 0, 0, 0.5), C(0xFF408080));
    int32_t c = C(0xFFFF8000);
    EXPECT_EQ(PxColor::get_cyan(c), 0);
    EXPECT_EQ(PxColor::get_magenta(c), 0.4980392156862745);
    EXPECT_EQ(PxColor::get_yellow(c), 1);
    EXPECT_EQ(PxColor::get_black(c), 0);
}

TEST(PxColor, PropertyWritesKeepAlpha)
{
    int32_t c = C(0x80FF0000);
    EXPECT_EQ(PxColor::set_hue(c, 120), 120);
    EXPECT_EQ(c, C(0x8000FF00));
    c = PxColor::RED;
    PxColor::set_brightness(c, 0.5);
    EXPECT_EQ(c, C(0xFF800000));
    c = PxColor::RED;
    PxColor::set_lightness(c, 0.75);
    EXPECT_EQ(c, C(0xFFFF8080));
    // Black's saturation is NaN and NaN channels turn into 0, so raising the brightness leaves it
    // black.
    c = PxColor::BLACK;
    PxColor::set_brightness(c, 1);
    EXPECT_EQ(c, PxColor::BLACK);
    c = C(0x40000000);
    PxColor::set_cyan(c, 0.5);
    EXPECT_EQ(c, C(0x40000000));
}

TEST(PxColor, DerivedColors)
{
    // The default factor is 0.2: darkening takes 255 to 204, or 0xCC, and lightening lifts the
    // zero channels to 51, or 0x33.
    EXPECT_EQ(PxColor::getDarkened(PxColor::RED), C(0xFFCC0000));
    EXPECT_EQ(PxColor::getLightened(PxColor::RED), C(0xFFFF3333));
    EXPECT_EQ(PxColor::getLightened(C(0xFF808080)), C(0xFF999999));
    // Factors are limited to 0 to 1, so 1.5 acts as 1 and gives white, and -1 further down changes
    // nothing.
    EXPECT_EQ(PxColor::getLightened(C(0xFF804020), 1.5), C(0xFFFFFFFF));
    EXPECT_EQ(PxColor::getLightened(PxColor::BLACK), PxColor::BLACK);
    EXPECT_EQ(PxColor::getDarkened(C(0x80FFFFFF), -1), C(0x80FFFFFF));
    EXPECT_EQ(PxColor::getInverted(C(0x80FF8000)), C(0x80007FFF));
}

TEST(PxColor, BlendsAndGradients)
{
    // Blending drops the fraction, so 127.5 becomes 0x7F, unlike the rounding in floatToChannel.
    // Alpha is blended too, as the next line shows.
    EXPECT_EQ(PxColor::interpolate(PxColor::BLACK, PxColor::WHITE), C(0xFF7F7F7F));
    EXPECT_EQ(PxColor::interpolate(C(0x00FF0000), C(0xFF0000FF)), C(0x7F7F007F));
    EXPECT_EQ(PxColor::interpolate(PxColor::BLACK, PxColor::WHITE, NAN), C(0));
    // Both ends are included, so five colours are a quarter apart: 63.75 becomes 0x3F.
    EXPECT_EQ(
        PxColor::gradient(PxColor::BLACK, PxColor::WHITE, 5),
        (std::vector<int32_t>{C(0xFF000000), C(0xFF3F3F3F), C(0xFF7F7F7F), C(0xFFBFBFBF), C(0xFFFFFFFF)}));
    EXPECT_TRUE(PxColor::gradient(PxColor::BLACK, PxColor::WHITE, 0).empty());
    // The easing function receives the plain position of each step, from 0 to 1.
    std::vector<double> seen;
    PxColor::gradient(PxColor::BLACK, PxColor::WHITE, 3,
                      [&](double t)
                      {
                          seen.push_back(t);
                          return t * t;
                      });
    EXPECT_EQ(seen, (std::vector<double>{0, 0.5, 1}));
    // A single step is the first colour.
    EXPECT_EQ(PxColor::gradient(PxColor::BLACK, PxColor::WHITE, 1), std::vector<int32_t>{PxColor::BLACK});
}

TEST(PxColor, Harmonies)
{
    EXPECT_EQ(PxColor::getComplementHarmony(C(0xFFFF8080)), C(0xFF80FFFF));
    EXPECT_EQ(PxColor::getComplementHarmony(C(0x80FF0000)), C(0x8000FFFF));
    // Yellow's hue of 59.99999999999999 is cut to 59, so the complement sits at 239, one degree
    // short of blue. That degree shows as green 255 / 60 = 4.25, stored as 0x04.
    EXPECT_EQ(PxColor::getComplementHarmony(PxColor::YELLOW), C(0xFF0004FF));
    // The default distance is 30 degrees: warmer is 330, reached by wrapping below 0, and colder
    // is 30. The split complement uses 180 - 30 and 180 + 30.
    PxColorHarmony a = PxColor::getAnalogousHarmony(PxColor::RED);
    EXPECT_EQ(a.original, PxColor::RED);
    EXPECT_EQ(a.warmer, C(0xFFFF0080));
    EXPECT_EQ(a.colder, C(0xFFFF8000));
    PxColorHarmony s = PxColor::getSplitComplementHarmony(PxColor::RED);
    EXPECT_EQ(s.warmer, C(0xFF00FF80));
    EXPECT_EQ(s.colder, C(0xFF0080FF));
    PxColorTriad t = PxColor::getTriadicHarmony(PxColor::RED);
    EXPECT_EQ(t.color2, C(0xFF00FF00));
    EXPECT_EQ(t.color3, C(0xFF0000FF));
    // Hue 19.1 is cut to 19, putting the second colour at 139. The third lands at 257, not 259,
    // which fits a step of 120 from the second colour's measured hue, about 137.8 cut to 137.
    t = PxColor::getTriadicHarmony(C(0xFF804020));
    EXPECT_EQ(t.color1, C(0xFF804020));
    EXPECT_EQ(t.color2, C(0xFF20803E));
    EXPECT_EQ(t.color3, C(0xFF3B2080));
}

TEST(PxColor, WheelAndInfo)
{
    // The index is the hue in degrees, so entry 120 is pure green. The optional argument sets the
    // alpha.
    std::vector<int32_t> wheel = PxColor::getHSBColorWheel();
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], C(0xFFFF0000));
    EXPECT_EQ(wheel[1], C(0xFFFF0400));
    EXPECT_EQ(wheel[30], C(0xFFFF8000));
    EXPECT_EQ(wheel[120], C(0xFF00FF00));
    EXPECT_EQ(wheel[359], C(0xFFFF0004));
    EXPECT_EQ(PxColor::getHSBColorWheel(128)[0], C(0x80FF0000));

    // Fractions are rounded to two decimals without trailing zeros: 39.637 prints as 39.64 and a
    // full saturation as 1.
    EXPECT_EQ(PxColor::getColorInfo(PxColor::ORANGE),
              "0xFFFFA500\nAlpha: 255 Red: 255 Green: 165 Blue: 0\n"
              "Hue: 39.64 Saturation: 1 Brightness: 1 Lightness: 0.5");
    EXPECT_EQ(PxColor::getColorInfo(C(0x80BE2633)),
              "0x80BE2633\nAlpha: 128 Red: 190 Green: 38 Blue: 51\n"
              "Hue: 355.58 Saturation: 0.8 Brightness: 0.75 Lightness: 0.45");
}
