/*
 * Checks the assets compiled into the program by decoding them and comparing the results with
 * known content: exact pixels, sound headers and samples, parsed text and manifest records. Most
 * tests fetch an entry with asset() and hand it to decode() or to a library; both helpers throw on
 * failure, which GoogleTest reports as a failed test. The testassets functions serve the sample
 * set, the hostkit ones the game library's own, and the last test keeps the two apart. Resources
 * have their own lookup and do not appear in the manifest.
 */
#include "TestAssets.h"
#include "support/Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <map>
#include <vector>

namespace
{

using hostkit::EmbeddedAsset;

using testsupport::Picture;

// Gives the entry that the lookup found, not a copy, and throws for an unknown id so that callers
// need no null check.
const EmbeddedAsset& asset(std::string_view id)
{
    const EmbeddedAsset* found = testassets::findEmbeddedAsset(id);
    if (!found)
        throw std::runtime_error("missing test asset " + std::string(id));
    return *found;
}

Picture decode(const EmbeddedAsset& a)
{
    auto picture = testsupport::decodePicture(a);
    if (!picture)
        throw std::runtime_error("cannot decode " + std::string(a.id));
    return *picture;
}

// Expands rows of palette characters into the ARGB pixels the picture must hold.
std::vector<uint32_t> expected(const std::vector<std::string>& rows, const std::map<char, uint32_t>& palette)
{
    std::vector<uint32_t> out;
    // Goes row by row from the top, left to right, the order in which the decoded pixels are
    // compared. A character missing from the palette throws from at().
    for (const std::string& row : rows)
        for (char c : row)
            out.push_back(palette.at(c));
    return out;
}

// Starts from the highest byte so that each shift makes room for the next lower one: the bytes 22
// 56 00 00 (hexadecimal) give 0, 0, 0x56 and then 0x5622, which is 22050. The range is not
// checked, so the caller must know that the asset is long enough.
uint32_t readLE(const EmbeddedAsset& a, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | a.data[at + static_cast<size_t>(i)];
    return v;
}

// A read position over bytes owned elsewhere, which must outlive it.
struct MemoryFile
{
    const unsigned char* data;
    size_t size;
    size_t pos = 0;
};

// Has the shape of fread, as vorbisfile requires of its read callback.
size_t memRead(void* out, size_t size, size_t count, void* source)
{
    auto* f = static_cast<MemoryFile*>(source);
    // Cut to what is left, so pos never passes size and the subtraction cannot wrap. At the end n
    // is 0, which the decoder takes as the end of the file.
    size_t n = std::min(size * count, f->size - f->pos);
    std::memcpy(out, f->data + f->pos, n);
    f->pos += n;
    // The result counts items, not bytes; the test avoids dividing by zero.
    return size ? n / size : 0;
}

} // namespace

TEST(EmbeddedAssets, PixelMapsDecodeToTheirExactPixels)
{
    Picture rune = decode(asset("assets/images/rune.png"));
    ASSERT_EQ(rune.width, 8);
    ASSERT_EQ(rune.height, 8);
    // Pixels are ARGB without premultiplied alpha: 'h' has the same colour as 'g' at alpha 0x80,
    // where premultiplying would have about halved its channels.
    std::map<char, uint32_t> palette{
        {'.', 0x00000000}, {'s', 0xFF2A2438}, {'g', 0xFF7CFC9A}, {'h', 0x807CFC9A}};
    EXPECT_EQ(rune.argb, expected({"..ssss..", ".ssssss.", "sssgsshs", "ssgggsss", "sssgssss", "ssgsgsss",
                                   ".ssssss.", "..ssss.."},
                                  palette));

    Picture sheet = decode(asset("assets/images/cauldron_sheet.png"));
    ASSERT_EQ(sheet.width, 12);
    ASSERT_EQ(sheet.height, 4);
    std::map<char, uint32_t> sheetPalette{
        {'.', 0}, {'k', 0xFF101014}, {'i', 0xFF3C3C46}, {'b', 0xFF5AE05A}, {'o', 0xFFB4FFB4}};
    // The frames' own '.' cells are transparent; only cells no frame covers would show the fill.
    EXPECT_EQ(sheet.argb,
              expected({"..b......o..", "ibbbbiibbbbi", "iiiiiiiiiiii", ".iiii..iiii."}, sheetPalette));
}

TEST(EmbeddedAssets, GeneratedGradientRunsBetweenItsEndColours)
{
    Picture sky = decode(asset("assets/images/sky.png"));
    ASSERT_EQ(sky.width, 4);
    ASSERT_EQ(sky.height, 16);
    EXPECT_EQ(sky.argb.front(), 0xFF1A0F2Eu);
    EXPECT_EQ(sky.argb.back(), 0xFF6B2D5Cu);
    // Compares the first pixel of each four-pixel row with the one above. The mask keeps just the
    // red channel, which may stay level but must not fall on its way from 0x1A to 0x6B.
    for (int y = 1; y < 16; ++y)
        EXPECT_GE(sky.argb[static_cast<size_t>(y * 4)] & 0xFF0000,
                  sky.argb[static_cast<size_t>((y - 1) * 4)] & 0xFF0000);
}

TEST(EmbeddedAssets, SynthesizedWavHasPcmHeaderAndLength)
{
    const EmbeddedAsset& zap = asset("assets/sounds/zap.wav");
    // Guards the fixed offsets read below: the header takes 44 bytes, and at least some sound must
    // follow.
    ASSERT_GT(zap.size, 44u);
    EXPECT_EQ(zap.bytes().substr(0, 4), "RIFF");
    EXPECT_EQ(zap.bytes().substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(readLE(zap, 20, 2), 1u);     // PCM
    EXPECT_EQ(readLE(zap, 22, 2), 1u);     // mono
    EXPECT_EQ(readLE(zap, 24, 4), 22050u); // sample rate
    EXPECT_EQ(readLE(zap, 34, 2), 16u);    // bits per sample
    EXPECT_EQ(zap.bytes().substr(36, 4), "data");
    // A sample takes two bytes. A quarter of a second is 5512.5 samples, here 5513, so the data
    // holds 11026 bytes and the whole file 11070.
    const uint32_t dataBytes = readLE(zap, 40, 4);
    EXPECT_EQ(dataBytes / 2, 5513u); // 0.25 s at 22050 Hz
    EXPECT_EQ(zap.size, 44u + dataBytes);
    int peak = 0;
    // The bound keeps both bytes of a sample inside the asset. The cast brings back the sign:
    // 0xFFFF is read as 65535 and becomes -1.
    for (size_t i = 44; i + 1 < zap.size; i += 2)
        peak = std::max(peak, std::abs(static_cast<int16_t>(readLE(zap, i, 2))));
    // 0.9 * 32767 is 29490.3, so peaks from 29489 to 29492 pass.
    EXPECT_NEAR(peak, 0.9 * 32767, 2); // normalized to the default peak
}

TEST(EmbeddedAssets, SynthesizedOggDecodesToStereoSound)
{
    const EmbeddedAsset& drone = asset("assets/music/drone.ogg");
    MemoryFile file{drone.data, drone.size};
    // With no seek callback the decoder treats the data as a stream to be read once from front to
    // back; with no close callback it leaves file to this function.
    ov_callbacks callbacks{memRead, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    ASSERT_EQ(ov_open_callbacks(&file, &vf, nullptr, 0, callbacks), 0);
    vorbis_info* info = ov_info(&vf, -1);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->rate, 44100);
    long frames = 0;
    int peak = 0;
    char buffer[8192];
    int section = 0;
    // Asks for little-endian, 16-bit, signed samples. ov_read gives a number of bytes, 0 at the
    // end and a negative value on an error; both end the loop, and an early stop then shows as too
    // few frames.
    for (long got; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
    {
        for (long i = 0; i + 1 < got; i += 2)
        {
            int16_t s;
            std::memcpy(&s, buffer + i, 2);
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // A stereo frame is two samples of two bytes, so 4096 bytes add 1024 frames.
        frames += got / 4;
    }
    ov_clear(&vf);
    // One second at 44100 Hz.
    EXPECT_EQ(frames, 44100);
    EXPECT_GT(peak, 10000);
}

TEST(EmbeddedAssets, TextAssetsParse)
{
    auto monsters = nlohmann::json::parse(asset("assets/data/monsters_sample.json").bytes());
    ASSERT_TRUE(monsters.is_array());
    EXPECT_EQ(monsters[1]["name"], "Wraith");

    const EmbeddedAsset& xml = asset("assets/images/cauldron_sheet.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data, xml.size));
    // pugixml gives an empty string for a missing node or attribute, so a wrong tree fails the
    // comparison instead of crashing.
    EXPECT_STREQ(doc.child("TextureAtlas").last_child().attribute("name").value(), "bubble0001");
}

TEST(EmbeddedAssets, ManifestListsEveryAssetWithEncodedIds)
{
    // ordered_json keeps the keys in the order of the text; the plain json type would sort them
    // and hide a change of order.
    auto manifest = nlohmann::ordered_json::parse(testassets::embeddedManifest());
    std::vector<std::string> keys;
    for (auto it = manifest.begin(); it != manifest.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "rootPath", "version", "libraryArgs", "libraryType",
                                              "assets"}));
    EXPECT_TRUE(manifest["name"].is_null());
    EXPECT_TRUE(manifest["rootPath"].is_null());
    EXPECT_EQ(manifest["version"], 2);
    EXPECT_EQ(manifest["libraryArgs"], nlohmann::ordered_json::array());
    EXPECT_TRUE(manifest["libraryType"].is_null());
    ASSERT_TRUE(manifest["assets"].is_string());

    // The list is itself JSON text inside a JSON string, so it has to be parsed a second time.
    const std::string listText = manifest["assets"].get<std::string>();
    // Ids are percent-encoded in the manifest: a slash becomes %2F and a space %20.
    EXPECT_NE(listText.find("\"assets%2Fimages%2Fdark%20rune.png\""), std::string::npos);
    auto list = nlohmann::ordered_json::parse(listText);
    auto assets = testassets::embeddedAssets();
    // Must stop the test on failure, because the loop uses one index for both lists.
    ASSERT_EQ(list.size(), assets.size());

    const std::map<std::string, std::string> types{{"assets/images/cauldron_sheet.png", "IMAGE"},
                                                   {"assets/images/cauldron_sheet.xml", "TEXT"},
                                                   {"assets/images/dark rune.png", "IMAGE"},
                                                   {"assets/images/rune.png", "IMAGE"},
                                                   {"assets/images/sky.png", "IMAGE"},
                                                   {"assets/sounds/zap.wav", "SOUND"},
                                                   {"assets/music/drone.ogg", "SOUND"},
                                                   {"assets/data/monsters_sample.json", "TEXT"}};
    EXPECT_EQ(assets.size(), types.size()); // README, resources and other/ stay out
    // Record i must describe table entry i, so the order has to agree as well as the content.
    for (size_t i = 0; i < list.size(); ++i)
    {
        const auto& record = list[i];
        std::vector<std::string> fields;
        for (auto it = record.begin(); it != record.end(); ++it)
            fields.push_back(it.key());
        EXPECT_EQ(fields, (std::vector<std::string>{"size", "type", "className", "id"}));
        const EmbeddedAsset& a = assets[i];
        std::string encoded = record["id"];
        EXPECT_EQ(encoded.find('/'), std::string::npos) << encoded;
        EXPECT_EQ(record["size"], a.size) << a.id;
        EXPECT_EQ(record["type"], a.type) << a.id;
        EXPECT_EQ(record["className"], a.className) << a.id;
        // Checked first because at() would throw on an unknown id.
        ASSERT_TRUE(types.count(std::string(a.id))) << a.id;
        EXPECT_EQ(a.type, types.at(std::string(a.id)));
        // Compares addresses: the lookup must return this very entry. If two entries shared an id,
        // one of them would fail here.
        EXPECT_EQ(testassets::findEmbeddedAsset(a.id), &a);
    }
    // The name is a prefix followed by the id, with slashes and dots turned into underscores.
    EXPECT_EQ(asset("assets/images/rune.png").className, "__ASSET__assets_images_rune_png");
}

TEST(EmbeddedAssets, UnknownIdsAndResourceNamesGiveNull)
{
    EXPECT_EQ(testassets::findEmbeddedAsset("assets/images/nothing.png"), nullptr);
    EXPECT_EQ(testassets::findEmbeddedAsset(""), nullptr);
    // An id must match as a whole: a known id with something added is not found.
    EXPECT_EQ(testassets::findEmbeddedAsset("assets/images/rune.png.pxm"), nullptr);
    EXPECT_EQ(testassets::findEmbeddedAsset("assets/other/ignored.txt"), nullptr);
    EXPECT_EQ(testassets::findEmbeddedResource("__ASSET__:bitmap_test_Nothing"), nullptr);
}

TEST(EmbeddedAssets, ResourcesLiveOutsideTheManifest)
{
    ASSERT_EQ(testassets::embeddedResources().size(), 3u);
    const EmbeddedAsset* dot = testassets::findEmbeddedResource("__ASSET__:bitmap_test_GraphicDot");
    const EmbeddedAsset* again = testassets::findEmbeddedResource("__ASSET__:bitmap_test_GraphicDotAgain");
    ASSERT_NE(dot, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dot->type, "IMAGE");
    Picture p = decode(*dot);
    EXPECT_EQ(p.argb, expected({"...", ".w.", "..."}, {{'.', 0}, {'w', 0xFFFFFFFF}}));
    // Two names may carry the same picture; the content is compared here, not the address.
    EXPECT_EQ(again->bytes(), dot->bytes());

    Picture glow = decode(*testassets::findEmbeddedResource("__ASSET__:bitmap_test_GraphicGlow"));
    EXPECT_EQ(glow.argb[12], 0xFF006EA1u); // opaque centre
    // The shift leaves just the alpha, so the corner's colour does not matter.
    EXPECT_EQ(glow.argb[0] >> 24, 0u);     // transparent corner
    EXPECT_EQ(testassets::embeddedManifest().find("Glow"), std::string_view::npos);
}

TEST(EmbeddedAssets, GameLibraryManifestMatchesItsTable)
{
    auto manifest = nlohmann::ordered_json::parse(hostkit::embeddedManifest());
    EXPECT_EQ(manifest["version"], 2);
    auto list = nlohmann::ordered_json::parse(manifest["assets"].get<std::string>());
    auto assets = hostkit::embeddedAssets();
    ASSERT_EQ(list.size(), assets.size());
    // As with the samples, record and table entry must agree position by position.
    for (size_t i = 0; i < assets.size(); ++i)
    {
        EXPECT_EQ(list[i]["size"], assets[i].size);
        EXPECT_EQ(hostkit::findEmbeddedAsset(assets[i].id), &assets[i]);
    }
    EXPECT_EQ(hostkit::findEmbeddedAsset("assets/images/rune.png"), nullptr); // samples stay out of the game
}
