#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

namespace pxl
{

// Comparators in the form a group's sort takes: the order first, then the two items. A negative
// result puts the first item first.
class PxSort
{
public:
    static constexpr int32_t ASCENDING = -1;
    static constexpr int32_t DESCENDING = 1;

    // order when value1 < value2, -order when value1 > value2, else 0 (also when either is NaN).
    static int32_t byValues(int32_t order, double value1, double value2);

    // byValues on the objects' y; takes objects by pointer, shared pointer or reference.
    template <typename Obj> static int32_t byY(int32_t order, const Obj& obj1, const Obj& obj2)
    {
        return byValues(order, yOf(obj1), yOf(obj2));
    }

private:
    template <typename Obj> static double yOf(const Obj& obj)
    {
        if constexpr (std::is_pointer_v<Obj> || requires { obj.operator->(); })
            return obj->y;
        else
            return obj.y;
    }
};

} // namespace pxl
