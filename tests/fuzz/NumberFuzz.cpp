// Number parsing from text on arbitrary bytes: no crash, no length cut, and integers that read
// also read as the same float.
#include "runtime/Number.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double f = rt::parseFloat(text);
    const auto i = rt::parseInt(text);
    (void)rt::parseIntOr0(text);
    // Plain decimal digits: the integer reading and the float reading agree.
    if (i && !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos && size < 10 &&
        f != double(*i))
        std::abort();
    if (std::isfinite(f))
        (void)rt::toString(f);
    return 0;
}
