/*
 * Runs number and angle tweens through the fixture's manager and checks what reaches the callback,
 * the tween's own field and the sprite, including delays, overshoot and a missing sprite.
 */
#include "pxl/tweens/misc/AngleTween.h"

#include "../TweenFixture.h"
#include "pxl/PxObject.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/misc/NumTween.h"

using namespace pxl;

namespace
{

using NumAngleTweenTest = TweenFixture;

TEST_F(NumAngleTweenTest, NumberTweenHandsEveryValueOnAlsoDuringItsDelay)
{
    std::vector<double> seen;
    TweenOptions options;
    options.startDelay = 0.5;
    auto tween = manager->num(10, 20, 1, options, [&](double v) { seen.push_back(v); });
    for (int i = 0; i < 4; ++i)
        manager->update(0.25);
    // Both delay steps pass on the start value 10; the two after them are 0.25 and 0.5 of the way
    // to 20.
    EXPECT_EQ(seen, (std::vector<double>{10, 10, 12.5, 15}));

    // An easing that overshoots carries the value past the end while running.
    TweenOptions back;
    back.ease = PxEase::backOut;
    auto overshoot = manager->num(0, 100, 1, back);
    manager->update(0.75);
    EXPECT_GT(overshoot->value, 100);
    manager->update(0.25);
    EXPECT_EQ(overshoot->value, 100);
}

TEST_F(NumAngleTweenTest, AngleTweenTurnsTheSpriteByTheRemainder)
{
    auto sprite = rt::make<PxObject>();
    // The sprite is turned on creation, before any update: 370 becomes 10. Halfway the angle is
    // 370 - 180 = 190.
    auto tween = manager->angle(sprite, 370, 10, 1);
    EXPECT_EQ(sprite->get_angle(), 10);
    manager->update(0.5);
    EXPECT_EQ(tween->angle, 190);
    EXPECT_EQ(sprite->get_angle(), 190);
    manager->update(0.5);
    EXPECT_EQ(sprite->get_angle(), 10);

    auto negative = manager->angle(sprite, -400, -400, 1);
    // The remainder keeps its sign, so -400 gives -40, while the tween keeps the full -400.
    EXPECT_EQ(sprite->get_angle(), -40);
    // Without a sprite, or once it is gone, only the tween's own angle moves.
    sprite.reset();
    manager->update(1);
    EXPECT_EQ(negative->angle, -400);
    auto alone = manager->angle(nullptr, 0, 90, 1);
    manager->update(1);
    EXPECT_EQ(alone->angle, 90);
}

} // namespace
