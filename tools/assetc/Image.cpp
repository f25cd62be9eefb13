/*
 * Converts between packed ARGB pixels and PNG bytes through stb, and reads colour texts. Encoding
 * and decoding mirror each other, as stb works on R, G, B, A bytes while a pixel holds alpha in
 * its top byte. A failure in stb becomes a std::runtime_error, whereas a malformed colour only
 * returns false and leaves the wording to the caller.
 */
#include "tools/assetc/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cctype>
#include <memory>
#include <stdexcept>

namespace assetc
{

Image::Image(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

std::string encodePng(const Image& image)
{
    std::vector<unsigned char> rgba(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i)
    {
        // The casts keep the low 8 bits of each shift: 0x80FF0000 becomes the bytes FF 00 00 80.
        uint32_t p = image.pixels[i];
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    std::string out;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches `out` through
    // the context argument.
    auto append = [](void* context, void* data, int size)
    { static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size)); };
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, rgba.data(), image.width * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

Image decodePng(const std::string& bytes)
{
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file stores, so the loop below can step 4 bytes per
    // pixel.
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                              &w, &h, &channels, 4),
        stbi_image_free);
    if (!data)
        throw std::runtime_error(std::string("cannot decode picture: ") + stbi_failure_reason());
    Image image(w, h);
    const unsigned char* p = data.get();
    for (size_t i = 0; i < image.pixels.size(); ++i, p += 4)
        image.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return image;
}

bool parseColor(const std::string& text, uint32_t& argb)
{
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#')
        hex.erase(0, 1);
    else if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X'))
        hex.erase(0, 2);
    if (hex.size() != 6 && hex.size() != 8)
        return false;
    // Needed because std::stoul would accept a sign or leading blanks, as in "+12345". `argb` is
    // written only after every check has passed.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    argb = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    if (hex.size() == 6)
        argb |= 0xFF000000u;
    return true;
}

} // namespace assetc
