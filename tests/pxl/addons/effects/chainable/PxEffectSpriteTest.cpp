#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/addons/effects/chainable/PxEffectSprite.h"
#include "pxl/addons/effects/chainable/PxWaveEffect.h"
#include "pxl/math/PxPoint.h"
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
