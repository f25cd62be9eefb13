#pragma once

namespace pxl
{

enum class PxSaveStatus
{
    // The record was written (or there was nothing to write).
    SUCCESS,
    // The store could not write the record; it stays in memory and the next write tries again.
    PENDING,
    // The store raised a platform error while writing.
    ERROR,
};

} // namespace pxl
