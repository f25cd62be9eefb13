/*
 * Builds transition records directly and checks their defaults, which objects they share with the
 * caller, and what destroy leaves behind.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/addons/transition/TransitionData.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pxl;

namespace
{

class TransitionDataTest : public testsupport::GameSizeTest
{
};

} // namespace

TEST_F(TransitionDataTest, DefaultsCoverTheGameAsSizedWhenMade)
{
    TransitionData data;
    // The width changes after the record is made, so the region of 160 expected below shows that
    // the size is read once, at construction; the record made last sees 320.
    PxG::width = 320;
    EXPECT_EQ(data.type, "fade");
    EXPECT_EQ(static_cast<uint32_t>(data.color), 0xFFFFFFFFu);
    EXPECT_EQ(data.duration, 1.0);
    EXPECT_EQ(data.direction->get_x(), 0);
    EXPECT_EQ(data.direction->get_y(), 0);
    EXPECT_FALSE(data.tileData);
    ASSERT_TRUE(data.tweenOptions);
    EXPECT_FALSE(data.tweenOptions->onComplete);
    EXPECT_FALSE(data.tweenOptions->type);
    EXPECT_EQ(data.region->width, 160);
    EXPECT_EQ(data.region->height, 120);
    EXPECT_EQ(TransitionData().region->width, 320);
}

TEST_F(TransitionDataTest, SharesTheObjectsItIsGivenAndKeepsValuesAsGiven)
{
    auto direction = std::make_shared<PxPoint>(3, -7);
    TransitionData a("tiles", 0x11223344, 0.5, direction);
    TransitionData b("none", 0, 2, direction);
    // Changing the point once both records exist shows through each of them: a direction given to
    // two transitions is one object, not a copy.
    direction->set_x(5);
    EXPECT_EQ(a.direction->get_x(), 5);
    EXPECT_EQ(b.direction->get_x(), 5);
    EXPECT_EQ(a.direction->get_y(), -7);
}

TEST_F(TransitionDataTest, DestroyDropsTheObjectsAndKeepsThePlainValues)
{
    TransitionData data("tiles", 0x11223344, 0.5);
    data.tileData = std::make_shared<TransitionTileData>();
    // This second reference keeps the options alive past destroy, which makes visible that their
    // ease and onComplete are cleared too, not just the record's pointer to them.
    auto options = data.tweenOptions;
    options->ease = [](double t) { return t; };
    options->onComplete = [](PxTween*) {};
    data.destroy();
    EXPECT_FALSE(data.direction);
    EXPECT_FALSE(data.tileData);
    EXPECT_FALSE(data.tweenOptions);
    EXPECT_FALSE(data.region);
    EXPECT_FALSE(options->ease);
    EXPECT_FALSE(options->onComplete);
    EXPECT_EQ(data.type, "tiles");
    EXPECT_EQ(data.color, 0x11223344);
    EXPECT_EQ(data.duration, 0.5);
    data.destroy(); // a second destroy finds nothing left
}
