/*
 * Checks how assets are looked up, decoded, cached and reported when they cannot be read. The
 * fixture registers an in-memory library as "default", holding good files beside damaged ones, and
 * collects trace output so that tests can count the messages. The registry, its cache and the
 * trace function are shared by the whole process, so the fixture resets or restores them around
 * each test. The tests at the end run without the fixture against the embedded library and reset
 * the registry themselves.
 */
#include "AudioFixtures.h"

#include "displaykit/media/SoundMixer.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/MemoryAssetLibrary.h"
#include "runtime/Trace.h"
#include "support/Png.h"

#include <gtest/gtest.h>

using namespace displaykit;

namespace
{

std::string png2x2()
{
    // Four RGBA pixels, row by row; the last one is translucent, so a test can tell whether alpha
    // and colour both survive decoding.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    return testsupport::encodePng(2, 2, 4, rgba);
}

class AssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda captures this, so TearDown must put the previous function back before the
        // fixture is destroyed.
        previousTrace = rt::setTraceFunction([this](const rt::Dynamic& v, const rt::PosInfos*)
                                             { traced.push_back(rt::asText(v)); });
        // Clears what an earlier test may have left before this test's library is registered.
        Assets::reset();
        library = std::make_shared<MemoryAssetLibrary>();
        const std::string png = png2x2();
        // 4410 stereo frames at 44100 Hz last 100 ms, the length the sound test expects.
        const std::string wav = audiotest::wav16(audiotest::constant(0.5f, 4410), 2, 44100);
        library->add("assets/images/pop.png", "IMAGE", png);
        // Half of a valid PNG: the signature is right but the data ends early.
        library->add("assets/images/cut.png", "IMAGE", png.substr(0, png.size() / 2));
        library->add("assets/sounds/hit.wav", "SOUND", wav);
        // 30 bytes end inside the format chunk, which runs to byte 36, so no samples are present.
        library->add("assets/sounds/cut.wav", "SOUND", wav.substr(0, 30));
        // 2205 mono frames at 22050 Hz also last 100 ms.
        library->add("assets/music/song.ogg", "MUSIC", audiotest::ogg(std::vector<float>(2205, 0.1f), 22050));
        library->add("assets/data/heroes.json", "TEXT", "[1,2]");
        library->add("pxl/fonts/odd.ttf", "FONT", "not a font");
        Assets::registerLibrary("default", library);
    }
    void TearDown() override
    {
        Assets::reset();
        rt::setTraceFunction(previousTrace);
    }

    std::shared_ptr<MemoryAssetLibrary> library;
    // Messages traced since the test began, or since the test last cleared them.
    std::vector<std::string> traced;
    rt::TraceFunction previousTrace;
};

} // namespace

// Types match by kind rather than exactly: SOUND and MUSIC stand for each other, BINARY accepts an
// image, and an empty type accepts whatever the id holds. Asking about an absent asset is not an
// error, so nothing may be traced.
TEST_F(AssetsTest, ExistsByIdAndType)
{
    struct Case
    {
        const char* id;
        const char* type;
        bool expected;
    } cases[] = {
        {"assets/images/pop.png", "", true},         {"assets/images/pop.png", "IMAGE", true},
        {"assets/images/pop.png", "SOUND", false},   {"assets/images/pop.png", "BINARY", true},
        {"assets/sounds/hit.wav", "SOUND", true},    {"assets/sounds/hit.wav", "MUSIC", true},
        {"assets/music/song.ogg", "SOUND", true},    {"assets/data/heroes.json", "TEXT", true},
        {"assets/data/heroes.json", "IMAGE", false}, {"pxl/fonts/odd.ttf", "FONT", true},
        {"assets/images/none.png", "", false},       {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Assets::exists(c.id, c.type), c.expected) << c.id << " " << c.type;
    EXPECT_TRUE(traced.empty());
}

// Ids come back in the order they were added, and the SOUND list takes in the MUSIC entry too.
TEST_F(AssetsTest, ListsByTypeInLibraryOrder)
{
    EXPECT_EQ(Assets::list("IMAGE"),
              (std::vector<std::string>{"assets/images/pop.png", "assets/images/cut.png"}));
    EXPECT_EQ(Assets::list("SOUND"),
              (std::vector<std::string>{"assets/sounds/hit.wav", "assets/sounds/cut.wav",
                                        "assets/music/song.ogg"}));
    // No type lists everything SetUp added: two images, two sounds, one song, one text and one
    // font.
    EXPECT_EQ(Assets::list().size(), 7u);
    EXPECT_TRUE(Assets::list("NOTATYPE").empty());
}

TEST_F(AssetsTest, BitmapsDecodeAndShareTheCache)
{
    auto bitmap = Assets::getBitmapData("assets/images/pop.png");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width(), 2);
    // The last pixel's bytes 10, 20, 30, 40 in ARGB order: alpha 40 is 0x28, then 0x0A, 0x14,
    // 0x1E.
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0x280A141Eu);
    EXPECT_TRUE(bitmap->transparent());
    EXPECT_EQ(Assets::getBitmapData("assets/images/pop.png"), bitmap);
    EXPECT_TRUE(Assets::cache.hasBitmapData("assets/images/pop.png"));

    // Passing false skips the cached bitmap and decodes another object.
    auto uncached = Assets::getBitmapData("assets/images/pop.png", false);
    EXPECT_NE(uncached, bitmap);

    // Once the entry is removed, the next load has to decode again; bitmap is still held here, so
    // the two pointers cannot coincide by reuse of memory.
    EXPECT_TRUE(Assets::cache.removeBitmapData("assets/images/pop.png"));
    EXPECT_NE(Assets::getBitmapData("assets/images/pop.png"), bitmap);
}

TEST_F(AssetsTest, SoundsTextAndBytes)
{
    auto sound = Assets::getSound("assets/sounds/hit.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->get_length(), 100);
    EXPECT_EQ(Assets::getSound("assets/sounds/hit.wav"), sound);
    EXPECT_TRUE(Assets::cache.removeSound("assets/sounds/hit.wav"));
    EXPECT_NE(Assets::getSound("assets/sounds/hit.wav"), sound);
    ASSERT_TRUE(Assets::getSound("assets/music/song.ogg"));
    // The tolerance of 2 ms leaves room for the length of an encoded song to differ slightly from
    // its source.
    EXPECT_NEAR(Assets::getSound("assets/music/song.ogg")->get_length(), 100, 2);

    EXPECT_EQ(Assets::getText("assets/data/heroes.json"), "[1,2]");
    auto bytes = Assets::getBytes("assets/data/heroes.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "[1,2]");
    EXPECT_TRUE(traced.empty());
}

// A sound played from its bytes keeps what it read them from, whatever the library does later.
TEST_F(AssetsTest, ASoundReadWhilePlayingKeepsItsBytes)
{
    auto sound = Assets::getSound("assets/sounds/hit.wav");
    ASSERT_TRUE(sound);
    // The same id now holds a level of -0.25, so a sound that went back to the library while
    // playing would give itself away. This must come before library.reset(), which leaves the
    // pointer null.
    library->add("assets/sounds/hit.wav", "SOUND",
                 audiotest::wav16(audiotest::constant(-0.25f, 4410), 2, 44100));
    Assets::reset();
    library.reset();
    SoundMixer::instance().setDriven(true);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    // Room for 441 stereo frames, interleaved.
    std::vector<float> block(441 * 2);
    SoundMixer::instance().mix(block.data(), 441);
    channel->stop();
    SoundMixer::instance().setDriven(false);
    // The first and last samples both show the original 0.5; the tolerance covers rounding to 16
    // bits.
    EXPECT_NEAR(block[0], 0.5f, 1e-4);
    EXPECT_NEAR(block.back(), 0.5f, 1e-4);
}

TEST_F(AssetsTest, MissingWrongTypeAndUnreadableGiveNullAndATrace)
{
    // The load runs while the argument is evaluated, so its message is already in traced when the
    // body counts it. Clearing afterwards lets each call expect exactly one message of its own.
    auto expectNullTraced = [this](bool isNull, const char* what)
    {
        EXPECT_TRUE(isNull) << what;
        EXPECT_EQ(traced.size(), 1u) << what;
        traced.clear();
    };
    expectNullTraced(!Assets::getBitmapData("assets/images/none.png"), "missing image");
    expectNullTraced(!Assets::getBitmapData("assets/data/heroes.json"), "text as image");
    expectNullTraced(!Assets::getBitmapData("assets/images/cut.png"), "truncated png");
    expectNullTraced(!Assets::getSound("assets/sounds/cut.wav"), "truncated wav");
    expectNullTraced(!Assets::getSound("assets/images/pop.png"), "image as sound");
    expectNullTraced(!Assets::getText("nothing.txt"), "missing text");
    expectNullTraced(!Assets::getBytes("nothing.bin"), "missing bytes");
    expectNullTraced(!Assets::getFont("nothing.ttf"), "missing font");
    // A failed decode must not leave an entry behind in the cache.
    EXPECT_FALSE(Assets::cache.hasBitmapData("assets/images/cut.png"));
}

// The entry exists under the FONT type, so the failure comes from its contents and not from the
// lookup.
TEST_F(AssetsTest, UnreadableFontGivesNullAndATrace)
{
    EXPECT_FALSE(Assets::getFont("pxl/fonts/odd.ttf"));
    EXPECT_EQ(traced.size(), 1u);
    EXPECT_FALSE(Assets::cache.hasFont("pxl/fonts/odd.ttf"));
}

TEST_F(AssetsTest, LibrariesByNameAndChangeEvents)
{
    int changes = 0;
    // Kept in a variable so that the same listener can be handed to removeEventListener later.
    EventListener onChange = [&](Event& e)
    {
        EXPECT_EQ(e.type, "change");
        ++changes;
    };
    Assets::addEventListener("change", onChange);
    auto extra = std::make_shared<MemoryAssetLibrary>();
    extra->add("note.txt", "TEXT", "hello");
    Assets::registerLibrary("extra", extra);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Assets::getText("extra:note.txt"), "hello");
    // An id without a library prefix is looked up in "default", which has no such note.
    EXPECT_FALSE(Assets::exists("note.txt"));
    Assets::unloadLibrary("extra");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(Assets::exists("extra:note.txt"));
    Assets::removeEventListener("change", onChange);
    // The listener is gone by now, so this registration must leave the count at 2.
    Assets::registerLibrary("extra", extra);
    EXPECT_EQ(changes, 2);
}

TEST(AssetsEmbedded, EngineFontsAreNamedByTheirFamilyAndShared)
{
    // There is no fixture here, so the test clears the registry itself, before and after.
    Assets::reset();
    auto small = Assets::getFont("pxl/fonts/pxlsmall.ttf");
    auto mono = Assets::getFont("pxl/fonts/pxlmono.ttf");
    ASSERT_TRUE(small);
    ASSERT_TRUE(mono);
    EXPECT_EQ(small->fontName, "Pxl Small");
    EXPECT_EQ(mono->fontName, "Pxl Mono");
    EXPECT_EQ(small->fontStyle, "regular");
    EXPECT_EQ(Assets::getFont("pxl/fonts/pxlsmall.ttf"), small);
    // Bypassing the cache gives a separate font object even though the shared one is loaded.
    EXPECT_NE(Assets::getFont("pxl/fonts/pxlsmall.ttf", false), small);
    Assets::reset();
}

TEST(AssetsEmbedded, TheDefaultLibraryIsTheEmbeddedOneUntilReplaced)
{
    Assets::reset();
    auto library = Assets::getLibrary("default");
    ASSERT_TRUE(library);
    // Listing without a type must cover each entry of the default library, with nothing added by
    // another one.
    EXPECT_EQ(Assets::list().size(), library->entries().size());
    EXPECT_FALSE(Assets::getLibrary("nothing"));
    Assets::reset();
}
