#include "hostkit/Image.h"

// Private to this file, so another decoder elsewhere in the program cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <climits>

namespace hostkit
{

std::optional<Image> decodePng(std::string_view bytes, std::string* error)
{
    auto fail = [error](const std::string& reason) -> std::optional<Image>
    {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (bytes.empty())
        return fail("no data");
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return fail("data too large");
    int width = 0, height = 0, components = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(data, length, &width, &height, &components))
        return fail(stbi_failure_reason() ? stbi_failure_reason() : "not a PNG image");
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &components, 4);
    if (!rgba)
        return fail(stbi_failure_reason() ? stbi_failure_reason() : "corrupt PNG image");

    Image image;
    image.width = width;
    image.height = height;
    image.transparent = components == 2 || components == 4;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < image.pixels.size(); ++i)
    {
        const stbi_uc* p = rgba + i * 4;
        image.pixels[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return image;
}

} // namespace hostkit
