/*
 * Joins integer rows, which may differ in length, without marking where each row ended.
 */
#include "pxl/util/PxArrayUtil.h"

namespace pxl
{

std::vector<int32_t> PxArrayUtil::flatten2DArray(const std::vector<std::vector<int32_t>>& rows)
{
    std::vector<int32_t> flat;
    for (const auto& row : rows)
        flat.insert(flat.end(), row.begin(), row.end());
    return flat;
}

} // namespace pxl
