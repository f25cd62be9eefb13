#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetc
{

// A straight-alpha 32-bit ARGB picture, rows top to bottom.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = 0);

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, uint32_t argb) { pixels[static_cast<size_t>(y) * width + x] = argb; }
};

// 8-bit RGBA PNG bytes. Deterministic: the same picture always gives the same bytes.
std::string encodePng(const Image& image);
// Decodes PNG (or any picture stb_image reads); throws std::runtime_error when it cannot.
Image decodePng(const std::string& bytes);

// "AARRGGBB" or "RRGGBB" (opaque), an optional leading "#" or "0x". Returns false when malformed.
bool parseColor(const std::string& text, uint32_t& argb);

} // namespace assetc
