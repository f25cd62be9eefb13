#pragma once
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"

#include <optional>
#include <string>

namespace pxl
{

// Limits that a value is drawn between. Points and other objects compare by identity.
template <typename T> class PxBounds
{
public:
    explicit PxBounds(T min, std::optional<T> max = std::nullopt) : min(min), max(max.value_or(min)) {}

    PxBounds& set(T newMin, std::optional<T> newMax = std::nullopt)
    {
        min = newMin;
        max = newMax.value_or(newMin);
        return *this;
    }

    bool equals(const PxBounds& other) const { return min == other.min && max == other.max; }

    std::string toString() const
    {
        return PxStringUtil::getDebugString(
            {LabelValuePair::weak("min", min), LabelValuePair::weak("max", max)});
    }

    T min;
    T max;
    bool active = true;
};

} // namespace pxl
