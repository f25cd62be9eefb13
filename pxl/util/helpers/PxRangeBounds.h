#pragma once
#include "pxl/util/helpers/PxBounds.h"

#include <optional>
#include <string>

namespace pxl
{

// A start value drawn between two limits and an end value drawn between two others.
template <typename T> class PxRangeBounds
{
public:
    // A missing end maximum falls back to the start maximum, even when an end minimum is given
    // (unlike `set`).
    explicit PxRangeBounds(T startMin, std::optional<T> startMax = std::nullopt,
                           std::optional<T> endMin = std::nullopt, std::optional<T> endMax = std::nullopt)
        : start(startMin, startMax.value_or(startMin)),
          end(endMin.value_or(startMin), endMax.value_or(startMax.value_or(startMin)))
    {
    }

    // A missing end maximum falls back to the end minimum when one is given, else to the start
    // maximum.
    PxRangeBounds& set(T startMin, std::optional<T> startMax = std::nullopt,
                       std::optional<T> endMin = std::nullopt, std::optional<T> endMax = std::nullopt)
    {
        start.min = startMin;
        start.max = startMax.value_or(startMin);
        end.min = endMin.value_or(startMin);
        end.max = endMax ? *endMax : (endMin ? *endMin : start.max);
        return *this;
    }

    bool equals(const PxRangeBounds& other) const
    {
        return start.min == other.start.min && start.max == other.start.max && end.min == other.end.min &&
               end.max == other.end.max;
    }

    std::string toString() const
    {
        return PxStringUtil::getDebugString(
            {LabelValuePair::weak("start.min", start.min), LabelValuePair::weak("start.max", start.max),
             LabelValuePair::weak("end.min", end.min), LabelValuePair::weak("end.max", end.max)});
    }

    PxBounds<T> start;
    PxBounds<T> end;
    bool active = true;
};

} // namespace pxl
