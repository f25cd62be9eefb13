/*
 * Turns short JSON descriptions into pictures with generateImage and compares the pixels, packed
 * as 0xAARRGGBB and stored row by row. Generators are looked up by name, so a test can add its own
 * before asking for it. Faulty descriptions must end in a CompileError whose text contains a given
 * fragment.
 */
#include "tools/assetc/CompileError.h"
#include "tools/assetc/ImageGenerators.h"

#include <gtest/gtest.h>

using namespace assetc;

TEST(ImageGenerators, SolidAndGradients)
{
    Image solid = generateImage(R"({"generator":"solid","width":3,"height":2,"color":"80FF0000"})", "s.png.gen");
    EXPECT_EQ(solid.pixels, std::vector<uint32_t>(6, 0x80FF0000));

    Image h = generateImage(
        R"({"generator":"gradient","width":3,"height":1,"from":"000000","to":"FFFFFF","direction":"horizontal"})",
        "g.png.gen");
    // Six-digit colours come out with alpha FF, and the middle pixel, halfway at 127.5, rounds up
    // to 0x80.
    EXPECT_EQ(h.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));

    Image radial = generateImage(
        R"({"generator":"gradient","width":3,"height":3,"from":"FFFFFFFF","to":"00FFFFFF","direction":"radial"})",
        "r.png.gen");
    // The centre pixel has exactly the 'from' colour and the corner exactly the 'to' colour; here
    // only alpha differs between them.
    EXPECT_EQ(radial.at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(radial.at(0, 0), 0x00FFFFFFu);
}

TEST(ImageGenerators, RegisteredGeneratorsAreFound)
{
    // Registration must come before generateImage, which finds the generator by this name. Nothing
    // here takes it out again.
    registerImageGenerator("checker", [](const JsonFields& p)
    {
        int size = p.integer("size", nullptr, 1, 64);
        Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.set(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000);
        return image;
    });
    Image image = generateImage(R"({"generator":"checker","size":2})", "c.png.gen");
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}));
}

TEST(ImageGenerators, FaultsAreReported)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"generator":"nope"})", "unknown generator 'nope'"},
        {R"({"width":1})", "missing field 'generator'"},
        {R"({"generator":"solid","width":0,"height":1,"color":"FFFFFF"})", "'width' must be a whole number"},
        {R"({"generator":"solid","width":1,"height":1,"color":"red"})", "'color' must be a colour"},
        {R"({"generator":"gradient","width":1,"height":1,"from":"FFFFFF","to":"000000","direction":"up"})",
         "direction must be"},
        {"[1,2]", "expected a JSON object"},
        {"{\n\"generator\": \"solid\",\n\"width\": }", "s.png.gen:3: invalid JSON"},
    };
    for (const auto& [text, fragment] : cases)
    {
        try
        {
            // An exception of another type is not caught below, so it fails the test as well.
            generateImage(text, "s.png.gen");
            ADD_FAILURE() << "accepted: " << text;
        }
        catch (const CompileError& e)
        {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}
