#pragma once
#include <cstdint>

namespace quorlib
{

// An achievement as the web service knows it.
class APIPlayerAchieve
{
public:
    int32_t ID = 0;
    double earned = 0;
    bool confirmed = false;
};

} // namespace quorlib
