#include "pxl/tweens/misc/ColorTween.h"

#include "../TweenFixture.h"
#include "pxl/PxObject.h"

using namespace pxl;

namespace
{

// Only what the colour tween writes: a colour and an alpha behind setters.
class Tinted : public PxObject
{
    RT_CLASS(Tinted, PxObject, "tests.tweens.Tinted")

public:
    int32_t color = 0;
    double alpha = 1;
    int colorWrites = 0;

    static void defineProperties(rt::PropertyTable<Tinted>& table)
    {
        table.number(
            "color", [](Tinted& t) { return t.color; },
            [](Tinted& t, double v)
            {
                t.color = static_cast<int32_t>(v);
                ++t.colorWrites;
            });
        table.number("alpha", &Tinted::alpha, &Tinted::alpha);
    }
};

using ColorTweenTest = TweenFixture;

TEST_F(ColorTweenTest, ChannelsMoveOneByOneAndAlphaGoesToTheSprite)
{
    auto sprite = rt::make<Tinted>();
    auto tween = manager->color(sprite, 1, static_cast<int32_t>(0xFF000000), 0x00FF8040);
    EXPECT_EQ(sprite->colorWrites, 0);
    manager->update(0.5);
    // Truncated, not rounded: halfway from 0 to 255 is 127.
    EXPECT_EQ(tween->color, 0x7F7F4020);
    EXPECT_EQ(sprite->color, 0x7F7F4020);
    EXPECT_EQ(sprite->alpha, 127 / 255.0);
    manager->update(0.5);
    EXPECT_EQ(sprite->color, 0x00FF8040);
    EXPECT_EQ(sprite->alpha, 0);

    // Without a sprite only the colour moves.
    auto alone = manager->color(nullptr, 1, 0, 0x00000010);
    manager->update(1);
    EXPECT_EQ(alone->color, 0x10);
}

} // namespace
