#include "hostkit/Image.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace hostkit
{
namespace
{

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

// Pictures larger than a bitmap can hold are refused from the header, before any pixel is decoded.
constexpr uint32_t kMaxSide = 8191;
constexpr uint64_t kMaxPixels = 16777215;
// Ancillary chunks (text, colour profiles, ...) are never needed for drawing: a chunk declaring
// more than this is skipped without being allocated, and so are chunks beyond the count.
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;
constexpr png_uint_32 kMaxAncillaryChunks = 256;

struct Source
{
    const unsigned char* data;
    size_t size;
    size_t at;
};

// Holds the first error of a decode. Only letters, digits and punctuation of the library's message
// are kept, so damaged input cannot put raw bytes into the text shown to the player.
struct Failure
{
    char text[160];
};

void readFromSource(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->at)
        png_error(png, "truncated PNG data");
    if (length > 0)
        std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    size_t n = 0;
    for (const char* c = message ? message : ""; *c && n + 1 < sizeof failure->text; ++c)
        failure->text[n++] = (*c >= 0x20 && *c < 0x7F) ? *c : '?';
    failure->text[n] = '\0';
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Runs the library on the source. Only trivial objects live in this frame, which the library
// leaves by longjmp on an error; what it fills belongs to the caller.
bool readPicture(png_structp png, png_infop info, Image* image, std::vector<png_bytep>* rows,
                 Failure* failure)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        uint64_t(width) * height > kMaxPixels)
    {
        std::snprintf(failure->text, sizeof failure->text, "picture too large (%ux%u)", unsigned(width),
                      unsigned(height));
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    image->transparent = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparency;

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // B, G, R, A in memory is one ARGB word on this little-endian platform.
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected PNG row layout");

    image->pixels.resize(size_t(width) * height);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = reinterpret_cast<png_bytep>(image->pixels.data() + size_t(y) * width);
    png_read_image(png, rows->data());
    image->width = int32_t(width);
    image->height = int32_t(height);
    return true;
}

} // namespace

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
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || png_sig_cmp(data, 0, 8) != 0)
        return fail("not a PNG image");
    // The size stands in the first chunk: refused here, before the library is even started.
    if (bytes.size() >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0)
    {
        const uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
        if (width > kMaxSide || height > kMaxSide || uint64_t(width) * height > kMaxPixels)
            return fail("picture too large (" + std::to_string(width) + "x" + std::to_string(height) +
                        "); at most 8191 pixels on a side and 16777215 in all");
    }

    Failure failure{"corrupt PNG image"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    if (!png)
        return fail("cannot start the PNG decoder");
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("cannot start the PNG decoder");
    }
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxAncillaryChunks);
    // Only the pixels, palette and transparency are used. Every other chunk is skipped as it is
    // read, never held: the library would otherwise allocate what a text chunk declares.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    static constexpr png_byte kIgnored[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                           "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored, int(sizeof kIgnored / 5));
    Source source{data, bytes.size(), 8};
    png_set_read_fn(png, &source, readFromSource);
    png_set_sig_bytes(png, 8);

    Image image;
    std::vector<png_bytep> rows;
    bool ok = false;
    try
    {
        ok = readPicture(png, info, &image, &rows, &failure);
    }
    catch (const std::bad_alloc&)
    {
        std::snprintf(failure.text, sizeof failure.text, "out of memory");
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return fail(failure.text);
    return image;
}

} // namespace hostkit
