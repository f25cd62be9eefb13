#pragma once

namespace pxl
{

// Easing curves: each maps a tween's linear progress t (0 at the start, 1 at the end) to the eased
// progress. The curves neither clamp t nor special-case the ends: overshoot, NaN from a negative
// square root and rounding a hair off 0 or 1 are returned as the formula yields them. Every formula
// is evaluated in the order written, so results are reproducible bit for bit.
class PxEase
{
public:
    using Function = double (*)(double);

    // Written here as literals so they are fixed before any code runs; the elastic pair may be
    // changed by the program and is read at every call.
    static inline double PI2 = 1.5707963267948966;
    static inline double EL = 13.962634015954636;
    static inline double B1 = 0.36363636363636365;
    static inline double B2 = 0.7272727272727273;
    static inline double B3 = 0.5454545454545454;
    static inline double B4 = 0.9090909090909091;
    static inline double B5 = 0.8181818181818182;
    static inline double B6 = 0.9545454545454546;
    static inline double ELASTIC_AMPLITUDE = 1;
    static inline double ELASTIC_PERIOD = 0.4;

    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double smoothStepIn(double t);
    static double smoothStepOut(double t);
    static double smoothStepInOut(double t);
    static double smootherStepIn(double t);
    static double smootherStepOut(double t);
    static double smootherStepInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

} // namespace pxl
