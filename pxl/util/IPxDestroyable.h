#pragma once

namespace pxl
{

// Something that holds references it can release. destroy() leaves the object inert but readable;
// it never frees the object itself.
class IPxDestroyable
{
public:
    virtual ~IPxDestroyable() = default;
    virtual void destroy() = 0;
};

} // namespace pxl
