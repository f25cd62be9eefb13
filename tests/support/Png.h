#pragma once
#include "hostkit/EmbeddedAssets.h"
#include "hostkit/Image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// PNG pictures in tests: decoded through the program's own decoder, so the tests check what the
// program will see, and encoded from raw channel bytes to feed it.
namespace testsupport
{

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // straight alpha, rows top to bottom

    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    // How many pixels of the rectangle hold exactly this value.
    int count(int x0, int y0, int w, int h, uint32_t value) const
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += at(x, y) == value;
        return n;
    }
};

// Nothing when the bytes are no readable PNG.
inline std::optional<Picture> decodePicture(std::string_view png)
{
    auto image = hostkit::decodePng(png);
    if (!image)
        return std::nullopt;
    return Picture{image->width, image->height, std::move(image->pixels)};
}

inline std::optional<Picture> decodePicture(const hostkit::EmbeddedAsset& asset)
{
    return decodePicture(asset.bytes());
}

// A PNG of width by height pixels from rows of `components` bytes per pixel (1 grey, 2 grey and
// alpha, 3 RGB, 4 RGBA).
inline std::string encodePng(int width, int height, int components, const uint8_t* data)
{
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* bytes, int size)
                           { static_cast<std::string*>(ctx)->append(static_cast<char*>(bytes), size); },
                           &out, width, height, components, data, width * components);
    return out;
}

inline std::string encodePng(int width, int height, int components, const std::vector<uint8_t>& data)
{
    return encodePng(width, height, components, data.data());
}

// A PNG of an opaque picture (its RGB).
inline std::string encodePng(const hostkit::Image& picture)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (uint32_t p : picture.pixels)
        rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    return encodePng(picture.width, picture.height, 3, rgb);
}

} // namespace testsupport
