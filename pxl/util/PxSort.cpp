/*
 * Compares two numbers for sorting: with order -1, 2 against 5 gives -1.
 */
#include "pxl/util/PxSort.h"

#include "runtime/Number.h"

namespace pxl
{

int32_t PxSort::byValues(int32_t order, double value1, double value2)
{
    if (value1 < value2)
        return order;
    if (value1 > value2)
        return rt::neg32(order);
    return 0;
}

} // namespace pxl
