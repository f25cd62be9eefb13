// The picture decoder on arbitrary bytes: it must never crash, hang or allocate beyond the bitmap
// limits; a refusal gives a reason of printable text, a success a picture within the limits.
#include "hostkit/Image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto image =
        hostkit::decodePng(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!image)
    {
        if (error.empty())
            std::abort();
        for (unsigned char c : error)
            if (c < 0x20 || c >= 0x7F)
                std::abort();
        return 0;
    }
    if (image->width < 1 || image->height < 1 || image->width > 8191 || image->height > 8191 ||
        int64_t(image->width) * image->height > 16777215 ||
        image->pixels.size() != size_t(image->width) * size_t(image->height))
        std::abort();
    return 0;
}
