// The save-slot reader on arbitrary bytes: it must never crash, hang or allocate without bound,
// and whatever it accepts must write back to text that reads back and settles.
#include "displaykit/net/SlotCodec.h"
#include "runtime/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::Dynamic value;
    try
    {
        value = displaykit::SlotCodec::decode(text);
    }
    catch (const rt::Error&)
    {
        return 0;
    }
    // What the reader accepts can always be saved again.
    std::string written;
    try
    {
        written = displaykit::SlotCodec::encode(value);
    }
    catch (const rt::Error&)
    {
        std::abort();
    }
    // What was written must read back. "%.15g" may round a float onto a whole number that then
    // reads as an integer, so the text settles after one more round, not necessarily at once.
    std::string settled;
    try
    {
        settled = displaykit::SlotCodec::encode(displaykit::SlotCodec::decode(written));
    }
    catch (const rt::Error&)
    {
        std::abort();
    }
    if (displaykit::SlotCodec::encode(displaykit::SlotCodec::decode(settled)) != settled)
        std::abort();
    return 0;
}
