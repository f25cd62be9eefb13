/*
 * Checks that PNG data decodes to pixels packed as 0xAARRGGBB, and that damaged, oversized or
 * malformed input is refused with a reason. Valid pictures come from encodePng; the header and
 * chunk helpers assemble raw files by hand, so that a size or length can be declared which the
 * data does not back up. A refused decode tests false and leaves a text in the error string.
 */
#include "hostkit/Image.h"
#include "support/Png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using testsupport::encodePng;

TEST(Image, DecodesPngToStraightArgb)
{
    // Alpha 128 becomes the top byte 0x80 while red stays 0xFF; colour multiplied by alpha would
    // give 0x80 for red too.
    std::string png = encodePng(2, 1, 4, {255, 0, 0, 128, 0, 0, 255, 255});
    std::string error;
    auto image = hostkit::decodePng(png, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_TRUE(image->transparent);
    EXPECT_EQ(image->pixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(image->pixel(1, 0), 0xFF0000FFu);

    auto opaque = hostkit::decodePng(encodePng(1, 1, 3, {1, 2, 3}));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->transparent);
    EXPECT_EQ(opaque->pixel(0, 0), 0xFF010203u);
}

TEST(Image, BadDataGivesNothingWithAReason)
{
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7);
    std::string png = encodePng(64, 64, 4, pixels);
    // The signature takes 8 bytes and the IHDR chunk 25, so the 40-byte cut ends inside the type
    // name of the following chunk.
    for (std::string bad : {std::string(), std::string("not a png"), png.substr(0, 8), png.substr(0, 40),
                            png.substr(0, png.size() / 2)})
    {
        std::string error;
        EXPECT_FALSE(hostkit::decodePng(bad, &error)) << bad.size();
        EXPECT_FALSE(error.empty());
    }
}

namespace
{
// Works bit by bit, lowest bit first. The subtraction yields all ones when the low bit is set and
// zero otherwise, so the constant is mixed in without a branch. Empty input gives 0.
uint32_t crc32(std::string_view bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
    {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A chunk as it stands in the file; declaredLength replaces the true length when given.
std::string chunk(std::string_view type, std::string_view data, std::optional<uint32_t> declaredLength = {})
{
    // The checksum covers type and data but not the length, so a false declaredLength still leaves
    // a matching checksum.
    const std::string body = std::string(type) + std::string(data);
    return be32(declaredLength.value_or(uint32_t(data.size()))) + body + be32(crc32(body));
}

std::string header(uint32_t width, uint32_t height)
{
    // The explicit 5 keeps the zero bytes; without it the string would end after the second byte.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5));
}

// Accepts 0x20 to 0x7E. Empty text passes, so callers test for that separately.
bool printable(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7F)
            return false;
    return true;
}
} // namespace

TEST(Image, PicturesLargerThanABitmapAreRefusedFromTheHeader)
{
    // 8192 is one past the longest side. 4097 x 4096 has sides within that limit but 16,781,312
    // pixels, just over 4096 x 4096, so the area counts too. 0xFFFFFFFF would turn into -1 in a
    // signed 32-bit integer.
    struct Case
    {
        uint32_t width, height;
    } cases[] = {{16000, 16000}, {8192, 1}, {1, 8192}, {8191, 8191}, {4097, 4096}, {0xFFFFFFFFu, 1}};
    for (const Case& c : cases)
    {
        // These zero bytes are no valid compressed stream, so a decoder that got as far as the
        // picture data would fail for another reason than the size.
        const std::string png =
            header(c.width, c.height) + chunk("IDAT", std::string(64, '\0')) + chunk("IEND", "");
        std::string error;
        EXPECT_FALSE(hostkit::decodePng(png, &error));
        EXPECT_NE(error.find("too large"), std::string::npos) << c.width << "x" << c.height << ": " << error;
    }
    // The largest pictures a bitmap holds are read.
    std::vector<uint8_t> row(8191 * 4, 0x7F);
    auto wide = hostkit::decodePng(encodePng(8191, 1, 4, row));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixel(8190, 0), 0x7F7F7F7Fu);
}

TEST(Image, HostileChunksAreRefusedWithoutTheirBytesInTheReason)
{
    const std::string start = header(1, 1);
    const std::string inputs[] = {
        // A text chunk declaring nearly 4 GB, then the end of the data.
        start + chunk("tEXt", "k\0v", 0x7FFFFFF0u),
        // A critical chunk with a name of raw bytes.
        start + chunk(std::string("\x01\xFF\x80\x7F", 4), "\xC3\xA9\x1B[2J"),
        // A chunk whose checksum is wrong.
        start.substr(0, start.size() - 1) + "\x00",
        // Image data that is not compressed data.
        start + chunk("IDAT", "\x1B[31m\xFF\xFE") + chunk("IEND", ""),
    };
    for (const std::string& png : inputs)
    {
        // Fresh for each input, so a reason left by an earlier one cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(hostkit::decodePng(png, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(printable(error)) << error;
        EXPECT_EQ(error.find("\x1B"), std::string::npos);
    }
}

TEST(Image, GreyAndPartlyTransparentPicturesBecomeArgb)
{
    auto grey = hostkit::decodePng(encodePng(1, 1, 1, {0x40}));
    ASSERT_TRUE(grey);
    EXPECT_FALSE(grey->transparent);
    EXPECT_EQ(grey->pixel(0, 0), 0xFF404040u);
    // Grey is copied into all three colours and is not scaled by alpha: 0x40 stays 0x40 under
    // alpha 0x80.
    auto greyAlpha = hostkit::decodePng(encodePng(1, 1, 2, {0x40, 0x80}));
    ASSERT_TRUE(greyAlpha);
    EXPECT_TRUE(greyAlpha->transparent);
    EXPECT_EQ(greyAlpha->pixel(0, 0), 0x80404040u);
}
