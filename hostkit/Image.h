#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostkit
{

// Decoded picture: 32-bit ARGB with straight (not premultiplied) alpha, rows top to bottom.
struct Image
{
    int32_t width = 0;
    int32_t height = 0;
    bool transparent = true; // the source had an alpha channel
    std::vector<uint32_t> pixels;

    uint32_t pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes PNG bytes. Unreadable or truncated data gives nothing, with the reason in error.
std::optional<Image> decodePng(std::string_view bytes, std::string* error = nullptr);

} // namespace hostkit
