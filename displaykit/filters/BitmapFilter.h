#pragma once

namespace displaykit
{

// The base of filters that a display object's `filters` list can hold. The program makes no filter of
// its own and the renderers apply none; the list exists because the engine passes its (empty or null)
// filter lists through to the game sprite and the cameras every update step.
class BitmapFilter
{
public:
    virtual ~BitmapFilter() = default;
};

} // namespace displaykit
