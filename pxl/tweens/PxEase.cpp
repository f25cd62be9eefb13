/*
 * Computes easing curves as pure functions of t, apart from the elastic ones, which also read the
 * adjustable amplitude and period. In curves start slowly, Out curves mirror them about the
 * middle, and InOut curves join a half-size copy of each at t = 0.5. Because the two halves meet
 * at 0.5 there, it makes no difference to the shape which branch takes the border.
 */
#include "pxl/tweens/PxEase.h"

#include <cmath>

namespace pxl
{

namespace
{
constexpr double PI = 3.141592653589793;

// The smooth steps: In and Out are the two halves of the InOut curve, each stretched to 0..1.
double smoothStep(double u)
{
    return (-2 * u + 3) * (u * u);
}
// Expands to 6u^5 - 15u^4 + 10u^3, whose slope and curvature are both zero at 0 and 1.
double smootherStep(double u)
{
    return ((6 * u - 15) * u + 10) * (u * (u * u));
}

// Shift that makes the sine equal -1/amplitude at the start of elasticOut, so the curve begins at
// 0. The defaults give asin(1) * 0.4 / (2 * PI) = 0.1, a quarter period. The amplitude must be at
// least 1 in size, or asin has no real result.
double elasticPhase()
{
    return std::asin(1 / PxEase::ELASTIC_AMPLITUDE) * (PxEase::ELASTIC_PERIOD / (2 * PI));
}
} // namespace

double PxEase::linear(double t)
{
    return t;
}
double PxEase::quadIn(double t)
{
    return t * t;
}
// Equals 1 - (1 - t)^2: at 0.25 it is -1.75 * -0.25 = 0.4375.
double PxEase::quadOut(double t)
{
    return (t - 2) * (-t);
}
double PxEase::quadInOut(double t)
{
    if (t <= 0.5)
        return 2 * t * t;
    double u = t - 1;
    return 1 - 2 * u * u;
}

double PxEase::cubeIn(double t)
{
    return t * t * t;
}
double PxEase::cubeOut(double t)
{
    double u = t - 1;
    return u * u * u + 1;
}
double PxEase::cubeInOut(double t)
{
    if (t <= 0.5)
        return t * (t * t) * 4;
    double u = t - 1;
    return u * (u * u) * 4 + 1;
}

double PxEase::quartIn(double t)
{
    return t * (t * t * t);
}
// u is negative before the end and an even power loses that sign, so the power is subtracted from
// 1; the odd powers of cubeOut and quintOut are added instead.
double PxEase::quartOut(double t)
{
    double u = t - 1;
    return 1 - u * (u * u * u);
}
double PxEase::quartInOut(double t)
{
    if (t <= 0.5)
        return t * (t * t * t) * 8;
    // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result of 0.96875.
    double u = 2 * t - 2;
    return (1 - u * u * u * u) * 0.5 + 0.5;
}

double PxEase::quintIn(double t)
{
    return t * t * t * t * t;
}
double PxEase::quintOut(double t)
{
    double u = t - 1;
    return u * u * u * u * u + 1;
}
double PxEase::quintInOut(double t)
{
    double u = 2 * t;
    if (u < 1)
        return u * u * u * u * u * 0.5;
    double v = u - 2;
    return (v * v * v * v * v + 2) * 0.5;
}

// The lower half of the curve ends at 0.5, hence the doubling; smoothStepOut takes the upper half
// and subtracts 1 to bring 1..2 back to 0..1.
double PxEase::smoothStepIn(double t)
{
    return 2 * smoothStep(0.5 * t);
}
double PxEase::smoothStepOut(double t)
{
    return 2 * smoothStep(0.5 * t + 0.5) - 1;
}
double PxEase::smoothStepInOut(double t)
{
    return (t * t) * (-2 * t + 3);
}
double PxEase::smootherStepIn(double t)
{
    return 2 * smootherStep(0.5 * t);
}
double PxEase::smootherStepOut(double t)
{
    return 2 * smootherStep(0.5 * t + 0.5) - 1;
}
double PxEase::smootherStepInOut(double t)
{
    return smootherStep(t);
}

double PxEase::sineIn(double t)
{
    return 1 - std::cos(t * PI2);
}
double PxEase::sineOut(double t)
{
    return std::sin(t * PI2);
}
double PxEase::sineInOut(double t)
{
    return 0.5 - std::cos(t * PI) * 0.5;
}

// Four parabolic arcs of one curvature, each touching 1 at its end; the tests are strict, so a t on
// a border belongs to the next arc.
double PxEase::bounceOut(double t)
{
    // 7.5625 is (11/4)^2 and B1 is 4/11, so this arc reaches exactly 1 at its border, up to
    // rounding.
    if (t < B1)
        return t * (7.5625 * t);
    if (t < B2)
    {
        // Centred on B3, where the arc bottoms out at 0.75. B2 lies 2/11 further on, which adds
        // the missing 0.25; the two arcs below work the same way with lows of 0.9375 and 0.984375.
        double u = t - B3;
        return u * (7.5625 * u) + 0.75;
    }
    if (t < B4)
    {
        double u = t - B5;
        return u * (7.5625 * u) + 0.9375;
    }
    double u = t - B6;
    return u * (7.5625 * u) + 0.984375;
}
double PxEase::bounceIn(double t)
{
    return 1 - bounceOut(1 - t);
}
// At t = 0.25 the first half takes bounceOut(0.5) = 0.765625 and returns (1 - 0.765625) * 0.5 =
// 0.1171875.
double PxEase::bounceInOut(double t)
{
    if (t < 0.5)
        return (1 - bounceOut(1 - 2 * t)) * 0.5;
    return bounceOut(2 * t - 1) * 0.5 + 0.5;
}

double PxEase::circIn(double t)
{
    return -(std::sqrt(1 - t * t) - 1);
}
double PxEase::circOut(double t)
{
    double u = t - 1;
    return std::sqrt(1 - u * u);
}
double PxEase::circInOut(double t)
{
    if (t <= 0.5)
        return -0.5 * (std::sqrt(1 - (t * t) * 4) - 1);
    double u = 2 * t - 2;
    return (std::sqrt(1 - u * u) + 1) * 0.5;
}

// Starts at 2^-10, about 0.001, not at 0; expoOut likewise ends about 0.001 short of 1.
double PxEase::expoIn(double t)
{
    return std::pow(2, (t - 1) * 10);
}
double PxEase::expoOut(double t)
{
    return 1 - std::pow(2, -10 * t);
}
double PxEase::expoInOut(double t)
{
    double u = 2 * t - 1;
    if (t < 0.5)
        return std::pow(2, u * 10) * 0.5;
    return 0.5 * (2 - std::pow(2, u * -10));
}

double PxEase::backIn(double t)
{
    return (t * t) * (2.70158 * t - 1.70158);
}
double PxEase::backOut(double t)
{
    double u = t - 1;
    return 1 - (u * u) * (-2.70158 * u - 1.70158);
}
double PxEase::backInOut(double t)
{
    double u = 2 * t;
    if (u < 1)
        return (u * u) * (2.70158 * u - 1.70158) * 0.5;
    double v = (u - 1) - 1;
    return (1 - (v * v) * (-2.70158 * v - 1.70158)) * 0.5 + 0.5;
}

// At t = 1 the sine is -1/amplitude, which the leading minus turns into a result of 1.
double PxEase::elasticIn(double t)
{
    double u = t - 1;
    return -(ELASTIC_AMPLITUDE * std::pow(2, u * 10) *
             std::sin(2 * PI * (u - elasticPhase()) / ELASTIC_PERIOD));
}
double PxEase::elasticOut(double t)
{
    return 1 + ELASTIC_AMPLITUDE * std::pow(2, t * -10) *
                   std::sin(2 * PI * (t - elasticPhase()) / ELASTIC_PERIOD);
}
// Uses the period only: its phase is fixed at a quarter period and its swing at 1.
double PxEase::elasticInOut(double t)
{
    // At the middle u is 0 and the wave is -1, so both branches give 0.5 whatever the period.
    double u = t - 0.5;
    double wave = std::sin(2 * PI * (u - 0.25 * ELASTIC_PERIOD) / ELASTIC_PERIOD);
    if (t < 0.5)
        return wave * std::pow(2, u * 10) * -0.5;
    return wave * std::pow(2, u * -10) * 0.5 + 1;
}

} // namespace pxl
