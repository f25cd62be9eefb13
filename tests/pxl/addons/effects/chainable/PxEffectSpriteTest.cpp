#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/addons/effects/chainable/PxEffectSprite.h"
#include "pxl/addons/effects/chainable/PxWaveEffect.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;

namespace
{

// Passes the bitmap on unchanged and asks for a fixed offset; counts its calls.
class Recorder : public IPxEffect
{
public:
    int updates = 0;
    int applies = 0;
    bool destroyed = false;

    Recorder(double dx, double dy) { offset = PxPoint::get(dx, dy); }
    void update(double) override { ++updates; }
    std::shared_ptr<displaykit::BitmapData> apply(std::shared_ptr<displaykit::BitmapData> bitmap) override
    {
        ++applies;
        return bitmap;
    }
    void destroy() override
    {
        destroyed = true;
        offset = nullptr;
    }
};

class PxEffectSpriteTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        target = rt::make<PxSprite>();
        target->makeGraphic(4, 3, 0xFFFF0000);
    }

    std::shared_ptr<PxSprite> target;
};

} // namespace

TEST_F(PxEffectSpriteTest, ShowsTheTargetsFrameWithoutEffects)
{
    auto sprite = rt::make<PxEffectSprite>(target);
    sprite->setPosition(20, 30);
    sprite->draw();
    auto pixels = sprite->get_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 4);
    EXPECT_EQ(pixels->height(), 3);
    EXPECT_EQ(pixels->getPixel32(3, 2), 0xFFFF0000u);
    EXPECT_NE(pixels, target->get_pixels());
    PxPoint* position = sprite->getScreenPosition();
    EXPECT_EQ(position->get_x(), 20);
    EXPECT_EQ(position->get_y(), 30);
    position->put();
}

TEST_F(PxEffectSpriteTest, ActiveEffectsAreChainedAndTheirOffsetsSummed)
{
    auto first = std::make_shared<Recorder>(-10, 0);
    auto second = std::make_shared<Recorder>(0, -4);
    auto idle = std::make_shared<Recorder>(100, 100);
    idle->active = false;
    auto list = std::make_shared<PxEffectSprite::EffectList>(PxEffectSprite::EffectList{first, idle, second});
    auto sprite = rt::make<PxEffectSprite>(target, list);
    sprite->setPosition(20, 30);
    sprite->update(0.1);
    sprite->draw();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->applies, 1);
    EXPECT_EQ(idle->updates + idle->applies, 0);
    PxPoint* position = sprite->getScreenPosition();
    EXPECT_EQ(position->get_x(), 10);
    EXPECT_EQ(position->get_y(), 26);

    sprite->effectsEnabled = false;
    sprite->update(0.1);
    sprite->draw();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(first->applies, 1);
    sprite->getScreenPosition(position);
    EXPECT_EQ(position->get_x(), 20);
    position->put();

    sprite->destroy();
    EXPECT_TRUE(first->destroyed);
    EXPECT_TRUE(idle->destroyed);
    EXPECT_FALSE(sprite->effects);
    EXPECT_EQ(target->get_pixels()->getPixel32(0, 0), 0xFFFF0000u); // the target is left alone
}

// Through a wave the picture grows by the border on each side and is drawn that much further left.
TEST_F(PxEffectSpriteTest, WaveWidensThePictureAndShiftsItBack)
{
    auto list = std::make_shared<PxEffectSprite::EffectList>();
    list->push_back(std::make_shared<PxWaveEffect>(PxWaveMode::ALL, 3));
    auto sprite = rt::make<PxEffectSprite>(target, list);
    for (int i = 0; i < 3; ++i)
    {
        sprite->update(1.0 / 60);
        sprite->draw();
        EXPECT_EQ(sprite->get_pixels()->width(), 10);
        EXPECT_EQ(sprite->get_pixels()->height(), 3);
    }
    PxPoint* position = sprite->getScreenPosition();
    EXPECT_EQ(position->get_x(), -3);
    position->put();
    int32_t red = 0;
    auto pixels = sprite->get_pixels();
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 10; ++x)
            red += pixels->getPixel32(x, y) == 0xFFFF0000u ? 1 : 0;
    EXPECT_EQ(red, 12);
}

// A wave at rest over a target that does not change gives the pixels already shown: the sprite keeps
// its bitmap and graphic instead of making new ones each frame, yet every draw still resets what a
// new bitmap resets (here the origin). A change of the target or of the wave shows at once.
TEST_F(PxEffectSpriteTest, AtRestTheShownPicturesAreKeptAndStillReset)
{
    // Its buffer keeps the room a strength of 2 needed: wider than the target, as the title's is.
    auto wave = std::make_shared<PxWaveEffect>(PxWaveMode::ALL, 2, 0.5, 3, 2);
    auto sprite = rt::make<PxEffectSprite>(
        target, std::make_shared<PxEffectSprite::EffectList>(PxEffectSprite::EffectList{wave}));
    sprite->draw();
    wave->strength = 0;
    sprite->draw();
    const auto pixels = sprite->get_pixels();
    const auto graphic = sprite->get_graphic();
    for (int frame = 0; frame < 3; ++frame)
    {
        sprite->origin->set(0, 0);
        sprite->update(1.0 / 60);
        sprite->draw();
        EXPECT_EQ(sprite->get_pixels(), pixels);
        EXPECT_EQ(sprite->get_graphic(), graphic);
        EXPECT_FALSE(pixels->disposed());
        EXPECT_EQ(sprite->origin->get_x(), 4) << "reset as by a new bitmap";
        EXPECT_EQ(sprite->origin->get_y(), 1.5);
    }
    EXPECT_TRUE(PxG::bitmap->checkCache(graphic->key));
    EXPECT_EQ(sprite->framePixels->getPixel32(0, 0), 0xFFFF0000u);

    target->get_pixels()->fillRect(displaykit::Rectangle(0, 0, 1, 1), 0xFF00FF00u);
    target->dirty = true;
    sprite->draw();
    EXPECT_NE(sprite->get_pixels(), pixels);
    EXPECT_TRUE(pixels->disposed());
    EXPECT_EQ(sprite->get_pixels()->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(sprite->framePixels->getPixel32(0, 0), 0xFF00FF00u);

    const auto changed = sprite->get_pixels();
    sprite->draw();
    EXPECT_EQ(sprite->get_pixels(), changed);
    wave->strength = 1;
    sprite->draw();
    EXPECT_NE(sprite->get_pixels(), changed);
    EXPECT_NE(sprite->get_graphic(), graphic);
    sprite->destroy();
}

namespace
{

// 12 × 7 pixels of every kind a wave moves: opaque, half-clear and clear, no two rows or columns alike.
std::shared_ptr<displaykit::BitmapData> pattern()
{
    auto bitmap = displaykit::BitmapData::create(12, 7, true, 0);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 12; ++x)
        {
            const uint32_t alpha = (x + 2 * y) % 5 == 0 ? 0 : ((x * 3 + y) % 3 == 0 ? 0x80 : 0xFF);
            bitmap->setPixel32(x, y, alpha << 24 | uint32_t(x * 20) << 16 | uint32_t(y * 36) << 8 | 0x5A);
        }
    return bitmap;
}

// FNV-1a over a bitmap's size and pixels.
uint64_t mix(uint64_t hash, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    return hash;
}

uint64_t mixBitmap(uint64_t hash, const displaykit::BitmapData& bitmap)
{
    hash = mix(hash, uint64_t(bitmap.width()) << 32 | uint32_t(bitmap.height()));
    for (int32_t y = 0; y < bitmap.height(); ++y)
        for (int32_t x = 0; x < bitmap.width(); ++x)
            hash = mix(hash, bitmap.getPixel32(x, y));
    return hash;
}

} // namespace

// What an effect sprite shows, frame after frame, through waves of every mode and direction while
// their strength, centre and phase move: the picture (the sprite's pixels and its frame copy) and
// where it is drawn, folded into one number per case. The numbers were taken from the first
// implementation, which cleared the whole work buffer and copied each line on its own; any change
// of a pixel, a size or an offset changes them.
TEST_F(PxEffectSpriteTest, WavedPicturesStayTheSameFrameAfterFrame)
{
    struct Wave
    {
        PxWaveMode mode;
        int32_t strength;
        double center;
        int32_t wavelength;
        PxWaveDirection direction;
        double interlace;
    };
    struct Case
    {
        const char* name;
        std::vector<Wave> waves;
        // Per frame: the first wave's strength falls by this much (to 0 at least) and its centre rises.
        int32_t strengthStep;
        double centerStep;
        uint64_t expected;
    };
    const Case cases[] = {
        {"rows, interlaced",
         {{PxWaveMode::ALL, 3, 0.5, 2, PxWaveDirection::HORIZONTAL, 0.5}},
         0,
         0,
         0xc17e6da46d22b085ull},
        {"columns fading out",
         {{PxWaveMode::ALL, 4, 0.5, 2, PxWaveDirection::VERTICAL, 0}},
         1,
         0,
         0x1732919ea2a93655ull},
        {"rows from the end, centre moving",
         {{PxWaveMode::END, 5, 0, 5, PxWaveDirection::HORIZONTAL, 1}},
         1,
         0.2,
         0xf3d37c971c97578dull},
        {"columns from the start",
         {{PxWaveMode::START, 3, 0.5, 3, PxWaveDirection::VERTICAL, 0}},
         0,
         0.1,
         0xc5a4c4b168c724a5ull},
        {"negative strength",
         {{PxWaveMode::ALL, -2, 0.5, 4, PxWaveDirection::HORIZONTAL, 0}},
         0,
         0,
         0x053ced85dfc8f13full},
        {"rows then columns",
         {{PxWaveMode::ALL, 2, 0.5, 3, PxWaveDirection::HORIZONTAL, 0},
          {PxWaveMode::ALL, 3, 0.5, 2, PxWaveDirection::VERTICAL, 0.25}},
         1,
         0,
         0x6b247073377a71dcull},
    };
    for (const Case& c : cases)
    {
        auto source = rt::make<PxSprite>();
        source->loadGraphic(pattern());
        auto list = std::make_shared<PxEffectSprite::EffectList>();
        std::vector<std::shared_ptr<PxWaveEffect>> waves;
        for (const Wave& w : c.waves)
        {
            waves.push_back(std::make_shared<PxWaveEffect>(w.mode, w.strength, w.center, 3, w.wavelength,
                                                           w.direction, w.interlace));
            list->push_back(waves.back());
        }
        auto sprite = rt::make<PxEffectSprite>(source, list);
        uint64_t hash = 0xCBF29CE484222325ull;
        PxPoint* position = PxPoint::get();
        for (int frame = 0; frame < 8; ++frame)
        {
            sprite->update(1.0 / 60);
            sprite->draw();
            hash = mixBitmap(hash, *sprite->get_pixels());
            hash = mixBitmap(hash, *sprite->framePixels);
            sprite->getScreenPosition(position);
            hash =
                mix(hash, uint64_t(int64_t(position->get_x())) << 32 | uint32_t(int32_t(position->get_y())));
            auto& first = *waves.front();
            first.strength = std::max(0, first.strength - c.strengthStep);
            first.center += c.centerStep;
        }
        position->put();
        EXPECT_EQ(hash, c.expected) << c.name;
        sprite->destroy();
    }
}
