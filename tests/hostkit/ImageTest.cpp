#include "hostkit/Image.h"
#include "support/Png.h"

#include <gtest/gtest.h>

using testsupport::encodePng;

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
