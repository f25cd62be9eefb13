#include "hostkit/FontName.h"
#include "hostkit/Image.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

namespace
{

std::string encodePng(int w, int h, int components, const std::vector<uint8_t>& data)
{
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* bytes, int size)
                           { static_cast<std::string*>(ctx)->append(static_cast<char*>(bytes), size); },
                           &out, w, h, components, data.data(), w * components);
    return out;
}

} // namespace

TEST(Image, DecodesPngToStraightArgb)
{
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
    for (std::string bad : {std::string(), std::string("not a png"), png.substr(0, 8), png.substr(0, 40),
                            png.substr(0, png.size() / 2)})
    {
        std::string error;
        EXPECT_FALSE(hostkit::decodePng(bad, &error)) << bad.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(FontName, ReadsTheFamilyNameOfTheNameTable)
{
    // A font of one "name" table holding a Mac-Roman and a Windows UTF-16 family name.
    auto be16 = [](std::string& s, uint16_t v)
    {
        s += char(v >> 8);
        s += char(v & 0xFF);
    };
    auto be32 = [&](std::string& s, uint32_t v)
    {
        be16(s, v >> 16);
        be16(s, v & 0xFFFF);
    };
    std::string strings = "MacName";
    std::string wide;
    for (char c : std::string("pxl small"))
        be16(wide, uint8_t(c));
    std::string table;
    be16(table, 0);
    be16(table, 2);
    be16(table, 6 + 2 * 12);
    for (auto [platform, len, off] : {std::tuple{1, 7, 0}, std::tuple{3, int(wide.size()), 7}})
    {
        be16(table, platform);
        be16(table, platform == 3 ? 1 : 0);
        be16(table, platform == 3 ? 0x409 : 0);
        be16(table, 1);
        be16(table, len);
        be16(table, off);
    }
    table += strings + wide;
    std::string font;
    be32(font, 0x00010000);
    be16(font, 1);
    be16(font, 16);
    be16(font, 0);
    be16(font, 0);
    font += "name";
    be32(font, 0);
    be32(font, 12 + 16);
    be32(font, table.size());
    font += table;

    EXPECT_EQ(hostkit::fontFamilyName(font), "pxl small");
    EXPECT_FALSE(hostkit::fontFamilyName(""));
    EXPECT_FALSE(hostkit::fontFamilyName(font.substr(0, 20)));
    EXPECT_FALSE(hostkit::fontFamilyName(font.substr(0, 40)));
}
