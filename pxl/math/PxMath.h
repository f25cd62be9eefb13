#pragma once
#include "displaykit/geom/Rectangle.h"

#include <cstdint>
#include <optional>

namespace pxl
{

class IPxMotionObject;
class PxPoint;
class PxRect;

// Numeric constants and helpers: rounding, clamping, wrapping, interpolation, the fast sine,
// distances between objects, points and the mouse, and containment tests (edges included).
class PxMath
{
public:
    static constexpr int32_t MIN_VALUE_INT = -2147483647;
    static constexpr int32_t MAX_VALUE_INT = 2147483647;
    static constexpr double MIN_VALUE_FLOAT = 5e-324;
    static constexpr double MAX_VALUE_FLOAT = 1.79e308;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 1e-7;

    static double roundDecimal(double value, int32_t precision);
    static double bound(double value, std::optional<double> min = std::nullopt,
                        std::optional<double> max = std::nullopt);
    static bool inBounds(double value, std::optional<double> min = std::nullopt,
                         std::optional<double> max = std::nullopt);
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    // Brings value into min..max inclusive; a range of size 0 throws "Mod by 0 Error.".
    static int32_t wrap(int32_t value, int32_t min, int32_t max);
    static double lerp(double a, double b, double ratio);
    static double remapToRange(double value, double start1, double stop1, double start2, double stop2);
    static bool equal(double a, double b, double diff = EPSILON);
    // Characters after the decimal point of the number's standard text form.
    static int32_t getDecimals(double n);

    static bool isOdd(double n);
    static bool isEven(double n);
    static int32_t numericComparison(double a, double b);
    static int32_t signOf(double n);
    static bool sameSign(double a, double b);
    static int32_t maxInt(int32_t a, int32_t b) { return a < b ? b : a; }
    static int32_t minInt(int32_t a, int32_t b) { return b < a ? b : a; }
    static int32_t absInt(int32_t n);

    // Polynomial sine and cosine for per-frame code: error below 0.0011 over a period.
    static double fastSin(double n);
    static double fastCos(double n);
    static double sinh(double n);

    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static double vectorLength(double dx, double dy);
    static int32_t distanceBetween(const IPxMotionObject* a, const IPxMotionObject* b);
    static bool isDistanceWithin(const IPxMotionObject* a, const IPxMotionObject* b, double distance,
                                 bool includeEqual = false);
    static int32_t distanceToPoint(const IPxMotionObject* sprite, PxPoint* target);
    static bool isDistanceToPointWithin(const IPxMotionObject* sprite, PxPoint* target, double distance,
                                        bool includeEqual = false);
    static int32_t distanceToMouse(const IPxMotionObject* sprite);
    static bool isDistanceToMouseWithin(const IPxMotionObject* sprite, double distance,
                                        bool includeEqual = false);

    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double rectWidth,
                                   double rectHeight);
    // A weak rectangle is never given back here.
    static bool pointInPxRect(double pointX, double pointY, const PxRect* rect);
    // True for a null rectangle.
    static bool mouseInPxRect(bool useWorldCoords, const PxRect* rect);
    static bool pointInRectangle(double pointX, double pointY, const displaykit::Rectangle& rect)
    {
        return pointX >= rect.x && pointX <= rect.right() && pointY >= rect.y && pointY <= rect.bottom();
    }
};

} // namespace pxl
