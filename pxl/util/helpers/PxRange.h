#pragma once
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"

#include <optional>
#include <string>

namespace pxl
{

// A value that changes from `start` to `end`. Points and other objects compare by identity.
template <typename T> class PxRange
{
public:
    explicit PxRange(T start, std::optional<T> end = std::nullopt) : start(start), end(end.value_or(start)) {}

    PxRange& set(T newStart, std::optional<T> newEnd = std::nullopt)
    {
        start = newStart;
        end = newEnd.value_or(newStart);
        return *this;
    }

    bool equals(const PxRange& other) const { return start == other.start && end == other.end; }

    std::string toString() const
    {
        return PxStringUtil::getDebugString(
            {LabelValuePair::weak("start", start), LabelValuePair::weak("end", end)});
    }

    T start;
    T end;
    bool active = true;
};

} // namespace pxl
