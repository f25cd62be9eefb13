#pragma once
#include <cstdint>
#include <optional>

namespace hostkit
{

// The current window's GL render context as the engine queries it.
class GLContext
{
public:
    // The value of a GL limit, or nothing without a GL context or for a query that is not offered.
    // Only GL::MAX_TEXTURE_SIZE is offered.
    std::optional<int32_t> getParameter(int32_t name) const;
};

struct GL
{
    static constexpr int32_t MAX_TEXTURE_SIZE = 0x0D33;
    static const GLContext context;
};

} // namespace hostkit
