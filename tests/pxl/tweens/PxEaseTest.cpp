/*
 * Checks the easing curves at chosen points, at both ends, half way, and outside their usual
 * range. Two tables of function pointers feed the loops: one pairs inputs with exact results, the
 * other lists the curves that must run from 0 to 1. The elastic curves read static settings that
 * the whole program shares, so the test that changes them has to put them back before it ends.
 */
#include "pxl/tweens/PxEase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using pxl::PxEase;

namespace
{
// One call and the double it must return bit for bit as a number, without tolerance. An example is
// expoIn at 0.5, 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125; at 0 it gives 2^-10 = 0.0009765625 and so
// does not start at 0.
struct Exact
{
    // Used only in the failure message, so it may carry a remark such as "at B3".
    const char* name;
    PxEase::Function f;
    double t;
    double expected;
};

// Values that double arithmetic in the written order gives exactly, ends that miss 0 or 1 by
// design or by rounding included.
const Exact kExact[] = {
    {"quadOut", PxEase::quadOut, 0.5, 0.75},
    {"cubeInOut", PxEase::cubeInOut, 0.25, 0.0625},
    {"quartInOut", PxEase::quartInOut, 0.75, 0.96875},
    {"quintInOut", PxEase::quintInOut, 0.25, 0.015625},
    {"smoothStepIn", PxEase::smoothStepIn, 0.5, 0.3125},
    {"smoothStepOut", PxEase::smoothStepOut, 0.5, 0.6875},
    {"smootherStepIn", PxEase::smootherStepIn, 0.5, 0.20703125},
    {"bounceOut", PxEase::bounceOut, 0.5, 0.765625},
    {"bounceOut", PxEase::bounceOut, 0.75, 0.97265625},
    {"bounceIn", PxEase::bounceIn, 0.5, 0.234375},
    {"bounceInOut", PxEase::bounceInOut, 0.25, 0.1171875},
    {"expoIn", PxEase::expoIn, 0.5, 0.03125},
    {"expoOut", PxEase::expoOut, 0.5, 0.96875},
    {"expoIn", PxEase::expoIn, 0, 0.0009765625},
    {"expoOut", PxEase::expoOut, 1, 0.9990234375},
    {"expoInOut", PxEase::expoInOut, 0, 0.00048828125},
    {"expoInOut", PxEase::expoInOut, 1, 0.99951171875},
    {"elasticIn", PxEase::elasticIn, 0, -0.0009765625},
    {"elasticOut", PxEase::elasticOut, 1, 1.0009765625},
    {"sineIn", PxEase::sineIn, 1, 0.9999999999999999},
    {"backIn", PxEase::backIn, 1, 0.9999999999999998},
    {"backOut", PxEase::backOut, 0, 2.220446049250313e-16},
    {"quadIn", PxEase::quadIn, 2, 4},
    {"bounceOut at B3", PxEase::bounceOut, 0.5454545454545454, 0.75},
    {"bounceOut at B5", PxEase::bounceOut, 0.8181818181818182, 0.9375},
    {"bounceOut at B6", PxEase::bounceOut, 0.9545454545454546, 0.984375},
};

const struct
{
    // Unlike the names in the exact table, this one steers the checks: it is looked up among the
    // curves with inexact ends, and "InOut" in it turns on the half-way check. A curve added here
    // must be spelled to match.
    const char* name;
    PxEase::Function f;
} kAll[] = {
    {"linear", PxEase::linear},
    {"quadIn", PxEase::quadIn},
    {"quadOut", PxEase::quadOut},
    {"quadInOut", PxEase::quadInOut},
    {"cubeIn", PxEase::cubeIn},
    {"cubeOut", PxEase::cubeOut},
    {"cubeInOut", PxEase::cubeInOut},
    {"quartIn", PxEase::quartIn},
    {"quartOut", PxEase::quartOut},
    {"quartInOut", PxEase::quartInOut},
    {"quintIn", PxEase::quintIn},
    {"quintOut", PxEase::quintOut},
    {"quintInOut", PxEase::quintInOut},
    {"smoothStepIn", PxEase::smoothStepIn},
    {"smoothStepOut", PxEase::smoothStepOut},
    {"smoothStepInOut", PxEase::smoothStepInOut},
    {"smootherStepIn", PxEase::smootherStepIn},
    {"smootherStepOut", PxEase::smootherStepOut},
    {"smootherStepInOut", PxEase::smootherStepInOut},
    {"sineIn", PxEase::sineIn},
    {"sineOut", PxEase::sineOut},
    {"sineInOut", PxEase::sineInOut},
    {"bounceIn", PxEase::bounceIn},
    {"bounceOut", PxEase::bounceOut},
    {"bounceInOut", PxEase::bounceInOut},
    {"circIn", PxEase::circIn},
    {"circOut", PxEase::circOut},
    {"circInOut", PxEase::circInOut},
    {"expoIn", PxEase::expoIn},
    {"expoOut", PxEase::expoOut},
    {"expoInOut", PxEase::expoInOut},
    {"backIn", PxEase::backIn},
    {"backOut", PxEase::backOut},
    {"backInOut", PxEase::backInOut},
    {"elasticIn", PxEase::elasticIn},
    {"elasticOut", PxEase::elasticOut},
    {"elasticInOut", PxEase::elasticInOut},
};
} // namespace

TEST(PxEase, ExactValuesInWrittenOrder)
{
    for (const auto& c : kExact)
        EXPECT_EQ(c.f(c.t), c.expected) << c.name << "(" << c.t << ")";
}

TEST(PxEase, CurvesFromZeroToOneMeetTheHalfWayPoint)
{
    // Curves that may miss 0 or 1 slightly. The 2^-10 of the expo and elastic curves, about
    // 0.000977, fits just inside the 1e-3 allowed below.
    const char* offAtEnds[] = {"sineIn",    "backIn",    "backOut",    "expoIn",      "expoOut",
                               "expoInOut", "elasticIn", "elasticOut", "elasticInOut"};
    for (const auto& c : kAll)
    {
        // The conversion to std::string makes this compare text; two plain char pointers would be
        // compared by address.
        bool exactEnds = std::none_of(std::begin(offAtEnds), std::end(offAtEnds),
                                      [&](const char* n) { return std::string(n) == c.name; });
        if (exactEnds)
        {
            // A result of -0.0 passes as well, since it compares equal to 0.
            EXPECT_EQ(c.f(0), 0) << c.name;
            EXPECT_EQ(c.f(1), 1) << c.name;
        }
        else
        {
            EXPECT_NEAR(c.f(0), 0, 1e-3) << c.name;
            EXPECT_NEAR(c.f(1), 1, 1e-3) << c.name;
        }
        // These curves are built from two halves that must join at (0.5, 0.5); the tolerance
        // leaves room for rounding only.
        if (std::string(c.name).find("InOut") != std::string::npos)
        {
            EXPECT_NEAR(c.f(0.5), 0.5, 1e-12) << c.name;
        }
    }
    // Tiny but not 0: the tolerance of 1e-18 would reject an exact 0, which is why this curve is
    // in the list above.
    EXPECT_NEAR(PxEase::elasticInOut(0), 5.7e-18, 1e-18);
}

TEST(PxEase, OvershootAndNaNAreNotClamped)
{
    // 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975. The out curve mirrors it: 1 + 0.0876975.
    EXPECT_NEAR(PxEase::backIn(0.5), -0.0876975, 1e-12);
    EXPECT_NEAR(PxEase::backOut(0.5), 1.0876975, 1e-12);
    EXPECT_NEAR(PxEase::elasticOut(0.25), 1.125, 1e-12);
    EXPECT_NEAR(PxEase::elasticIn(0.75), -0.125, 1e-12);
    // 0.42 lies close to the lowest point of the curve, about -0.1, and 0.58 is its mirror image.
    EXPECT_LT(PxEase::backIn(0.42), -0.099);
    EXPECT_GT(PxEase::backOut(0.58), 1.099);
    // Both inputs lead to the square root of 1 - 1.5 * 1.5 = -1.25, which is NaN.
    EXPECT_TRUE(std::isnan(PxEase::circIn(1.5)));
    EXPECT_TRUE(std::isnan(PxEase::circOut(-0.5)));
    // Arcs meet 1 where one ends and the next begins; the strict tests hand the border to the next arc.
    for (double b : {PxEase::B1, PxEase::B2, PxEase::B4})
        EXPECT_NEAR(PxEase::bounceOut(b), 1, 1e-12) << b;
}

TEST(PxEase, ElasticReadsItsSettingsAtEachCall)
{
    // Saved for the restores below. The checks are EXPECT and not ASSERT so that a failure doesn't
    // leave the test before the settings are back.
    double amplitude = PxEase::ELASTIC_AMPLITUDE, period = PxEase::ELASTIC_PERIOD;
    PxEase::ELASTIC_AMPLITUDE = 0.5; // asin(2) is undefined
    EXPECT_TRUE(std::isnan(PxEase::elasticIn(0.3)));
    EXPECT_TRUE(std::isnan(PxEase::elasticOut(0.3)));
    // The in-out curve does not use the amplitude, so the bad value cannot reach it.
    EXPECT_FALSE(std::isnan(PxEase::elasticInOut(0.3)));
    PxEase::ELASTIC_AMPLITUDE = amplitude;
    double before = PxEase::elasticInOut(0.3);
    PxEase::ELASTIC_PERIOD = 0.3;
    EXPECT_NE(PxEase::elasticInOut(0.3), before);
    PxEase::ELASTIC_PERIOD = period;
    // Exact equality shows that nothing from the changed period was kept between calls.
    EXPECT_EQ(PxEase::elasticInOut(0.3), before);
}
