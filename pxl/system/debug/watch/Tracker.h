#pragma once
#include "pxl/system/debug/watch/Watch.h"

namespace pxl
{

// The tracker window: a watch window under its own type, adding nothing to it.
class Tracker : public Watch
{
public:
    using Watch::Watch;
};

} // namespace pxl
