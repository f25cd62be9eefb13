#pragma once
#include <cstdint>

namespace pxl
{

// One key of a keyboard recording: its code and its input state.
struct CodeValuePair
{
    int32_t code = 0;
    int32_t value = 0;

    CodeValuePair(int32_t code = 0, int32_t value = 0) : code(code), value(value) {}
    bool operator==(const CodeValuePair&) const = default;
};

} // namespace pxl
