#pragma once
#include <algorithm>
#include <cmath>

namespace displaykit
{

// A number kept within 0..1 on every write, read like a plain double. Display objects hold their
// alpha in one: callers step it up and down relatively (a button dims by 0.2 and brightens by 0.2) and
// rely on the clamp to bring it back to where it started. NaN counts as 0.
class UnitInterval
{
public:
    UnitInterval(double value = 0) : value_(clamp(value)) {} // NOLINT: converts like the double it stands for
    UnitInterval& operator=(double value)
    {
        value_ = clamp(value);
        return *this;
    }
    operator double() const { return value_; } // NOLINT
    UnitInterval& operator+=(double d) { return *this = value_ + d; }
    UnitInterval& operator-=(double d) { return *this = value_ - d; }
    UnitInterval& operator*=(double d) { return *this = value_ * d; }
    UnitInterval& operator/=(double d) { return *this = value_ / d; }

private:
    static double clamp(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }
    double value_;
};

} // namespace displaykit
